#include "editor/qt/frm_vorl_controls.h"

namespace editor {
namespace {

using artwork::Picture;

// Away from Windows "Times New Roman" and "Arial" become their metric twins. "Offset:" in
// bold Arial at 12 pt (16 px) needs 51 px in its 49 px label unless hinting squeezes it,
// which it does not at a device pixel ratio of 2, so it drops to the next pixel size, 15 px.
// "Small Fonts" is a bitmap face drawn in pixels, which Windows still has: elsewhere a
// hinted DejaVu Sans at 9 px stays legible where 8 px (6 pt) smudges, and "show offset"
// still fits.
constexpr FontChoice kOddsFont{"Times New Roman", "Liberation Serif", 14.25, 0, false};
constexpr FontChoice kMonsterFont{"Times New Roman", "Liberation Serif", 12, 0, true};
// At 96 dpi a point size becomes pixels by 96/72, so 11.25 pt gives 15 px, the step below 16 px.
constexpr FontChoice kOffsetLabelFont{"Arial", "Liberation Sans", 11.25, 0, true};
// The point size is 0 and the pixel size 9, which sends MakeFont down its pixel branch.
constexpr FontChoice kSmallFont{"Small Fonts", "DejaVu Sans", 0, 9, true};

// Each of the four odds boxes takes this limit. The path box sets none, so its limit stays at the
// default 0, meaning unlimited.
constexpr int kOddsLimit = 3;
constexpr int kOffsetLimit = 10;

}  // namespace

QFont MakeFont(const FontChoice& choice)
{
    QFont font;
#ifdef _WIN32
    font.setFamilies({QString::fromLatin1(choice.windowsFamily), QString::fromLatin1(choice.family)});
#else
    // The stand-in alone, by its installed name: fontconfig finds it at once, and a font
    // asked for with no second family gets no fallback list built at its first use (a tenth
    // of the start-up's instructions).
    font.setFamily(QString::fromLatin1(choice.family));
#endif
    if (choice.pixelSize > 0) {
        // Standing in for a bitmap face: snapped to the pixel grid, as crisp as it gets.
        font.setPixelSize(choice.pixelSize);
        font.setHintingPreference(QFont::PreferFullHinting);
    } else {
        font.setPointSizeF(choice.pointSize);
    }
    font.setBold(choice.bold);
    return font;
}

// Entry i describes the control whose enum value is i: the fourth entry, txtOdds(1), is txtOdds1 =
// 3. The compiler checks neither names nor order, and a forgotten entry would leave a blank one
// with a null name at the end, so change the enum and the table together. Fields must follow their
// order in ControlEntry, as designated initializers require. lblShow and lblOffset share the
// corner (8, 120), and lblShow also reaches into txtOffset, so they overlap if visible together.
const std::array<ControlEntry, kControlCount> kControls{{
    {
        .name = "cmdPrev",
        .kind = ControlKind::PictureButton,
        .rect = {32, 144, 52, 35},
        .picture = Picture::Previous,
        .accessibleName = "Previous record",
        .description = "Show the previous record",
        .shortcuts = {Qt::Key_PageUp, Qt::ALT | Qt::Key_Left},
    },
    {
        .name = "cmdNext",
        .kind = ControlKind::PictureButton,
        .rect = {188, 144, 52, 35},
        .picture = Picture::Next,
        .accessibleName = "Next record",
        .description = "Show the next record",
        .shortcuts = {Qt::Key_PageDown, Qt::ALT | Qt::Key_Right},
    },
    {
        .name = "cmdSave",
        .kind = ControlKind::PictureButton,
        .rect = {84, 144, 52, 35},
        .picture = Picture::Save,
        .accessibleName = "Save record",
        .description = "Write the shown record into the ROM file",
        .shortcuts = {Qt::CTRL | Qt::Key_S},
    },
    {
        .name = "txtOdds(1)",
        .kind = ControlKind::TextBox,
        .rect = {208, 32, 49, 23},
        .font = kOddsFont,
        .typingLimit = kOddsLimit,
        .accessibleName = "Odds of contender 2",
    },
    {
        .name = "txtOdds(2)",
        .kind = ControlKind::TextBox,
        .rect = {208, 56, 49, 23},
        .font = kOddsFont,
        .typingLimit = kOddsLimit,
        .accessibleName = "Odds of contender 3",
    },
    {
        .name = "txtOdds(3)",
        .kind = ControlKind::TextBox,
        .rect = {208, 80, 49, 23},
        .font = kOddsFont,
        .typingLimit = kOddsLimit,
        .accessibleName = "Odds of contender 4",
    },
    {
        .name = "txtOdds(0)",
        .kind = ControlKind::TextBox,
        .rect = {208, 8, 49, 23},
        .font = kOddsFont,
        .typingLimit = kOddsLimit,
        .accessibleName = "Odds of contender 1",
    },
    {
        .name = "txtOffset",
        .kind = ControlKind::TextBox,
        .rect = {64, 120, 81, 19},
        .typingLimit = kOffsetLimit,
        .accessibleName = "Record offset, hexadecimal",
    },
    {
        .name = "lblOffset",
        .kind = ControlKind::Label,
        .rect = {8, 120, 49, 17},
        .caption = "Offset:",
        .font = kOffsetLabelFont,
    },
    {
        .name = "cmdUndo",
        .kind = ControlKind::PictureButton,
        .rect = {136, 144, 52, 35},
        .picture = Picture::Undo,
        .accessibleName = "Undo changes",
        .description = "Read the shown record from the ROM file again",
        .shortcuts = {Qt::CTRL | Qt::Key_Z},
    },
    {
        .name = "cmdMonster(1)",
        .kind = ControlKind::PushButton,
        .rect = {24, 32, 161, 25},
        .font = kMonsterFont,
    },
    {
        .name = "cmdMonster(2)",
        .kind = ControlKind::PushButton,
        .rect = {24, 56, 161, 25},
        .font = kMonsterFont,
    },
    {
        .name = "cmdMonster(3)",
        .kind = ControlKind::PushButton,
        .rect = {24, 80, 161, 25},
        .font = kMonsterFont,
    },
    {
        .name = "txtFile",
        .kind = ControlKind::TextBox,
        .rect = {8, 184, 217, 19},
        .accessibleName = "ROM file path",
    },
    {
        .name = "cmdDefault",
        .kind = ControlKind::PushButton,
        .rect = {216, 112, 57, 25},
        .caption = "Chapter 5",
        .description = "Show the first Chapter 5 match",
        .checkable = true,
    },
    {
        .name = "cmdOpen",
        .kind = ControlKind::PictureButton,
        .rect = {232, 180, 26, 26},
        .picture = Picture::Folder,
        .accessibleName = "Browse for a ROM file",
        .description = "Choose the ROM file in a file dialog",
        .shortcuts = {Qt::CTRL | Qt::Key_O},
    },
    {
        .name = "cmdDefault2",
        .kind = ControlKind::PushButton,
        .rect = {152, 112, 57, 25},
        .caption = "Chapter 2",
        .description = "Show the first Chapter 2 match",
        .checkable = true,
    },
    {
        .name = "lblShow",
        .kind = ControlKind::Label,
        .rect = {8, 120, 65, 17},
        .caption = "show offset",
        .font = kSmallFont,
        .accessibleName = "Show offset",
        .description = "Reveal the box with the record's file offset and go to it",
        .shortcuts = {Qt::CTRL | Qt::Key_G},
    },
    {
        .name = "cmdMonster(0)",
        .kind = ControlKind::PushButton,
        .rect = {24, 8, 161, 25},
        .font = kMonsterFont,
    },
    {
        .name = "lblSecret",
        .kind = ControlKind::Label,
        .rect = {264, 184, 17, 17},
        .caption = "...",
        .accessibleName = "Monster ID listing",
        .description = "List all 256 monster IDs with their names",
        .shortcuts = {Qt::Key_F2, Qt::CTRL | Qt::Key_L},
    },
}};

// Contender 0 comes last of its group in the tab order: cmdMonster1 to cmdMonster3 are 10 to 12,
// but cmdMonster0 is 18. Adding Index to cmdMonster0 would therefore give lblSecret (19) for
// contender 1, hence the lookup.
Control MonsterControl(int Index)
{
    static constexpr std::array<Control, 4> kMonsters{cmdMonster0, cmdMonster1, cmdMonster2, cmdMonster3};
    // at() throws std::out_of_range for an index outside 0 to 3; a negative one converts to a huge
    // unsigned value and throws too.
    return kMonsters.at(Index);
}

// Same scheme as MonsterControl: txtOdds0 is 6 and txtOdds1 is 3, so OddsControl(1) returns 3,
// where txtOdds0 + 1 would be txtOffset.
Control OddsControl(int Index)
{
    static constexpr std::array<Control, 4> kOdds{txtOdds0, txtOdds1, txtOdds2, txtOdds3};
    return kOdds.at(Index);
}

}  // namespace editor
