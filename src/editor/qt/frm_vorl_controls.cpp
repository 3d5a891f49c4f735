#include "editor/qt/frm_vorl_controls.h"

namespace editor {
namespace {

using artwork::Picture;

// "Times New Roman" and "Arial" become their metric twins. "Offset:" in bold Arial at
// 12 pt (16 px) needs 51 px in its 49 px label unless hinting squeezes it, which it does
// not at a device pixel ratio of 2, so it drops to the next pixel size, 15 px.
// "Small Fonts" was a bitmap face drawn in pixels: a hinted DejaVu Sans at 9 px stays
// legible where 8 px (6 pt) smudges, and "show offset" still fits.
constexpr FontChoice kOddsFont{"Liberation Serif", 14.25, 0, false};
constexpr FontChoice kMonsterFont{"Liberation Serif", 12, 0, true};
constexpr FontChoice kOffsetLabelFont{"Liberation Sans", 11.25, 0, true};
constexpr FontChoice kSmallFont{"DejaVu Sans", 0, 9, true};

constexpr int kOddsLimit = 3;
constexpr int kOffsetLimit = 10;

}  // namespace

QFont MakeFont(const FontChoice& choice)
{
    QFont font(QString::fromLatin1(choice.family));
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

const std::array<ControlEntry, kControlCount> kControls{{
    {"cmdPrev", ControlKind::PictureButton, {32, 144, 52, 35}, "", kUiFont, 0, Picture::Previous, "Previous record"},
    {"cmdNext", ControlKind::PictureButton, {188, 144, 52, 35}, "", kUiFont, 0, Picture::Next, "Next record"},
    {"cmdSave", ControlKind::PictureButton, {84, 144, 52, 35}, "", kUiFont, 0, Picture::Save, "Save record"},
    {"txtOdds(1)", ControlKind::TextBox, {208, 32, 49, 23}, "", kOddsFont, kOddsLimit, {}, "Odds of contender 2"},
    {"txtOdds(2)", ControlKind::TextBox, {208, 56, 49, 23}, "", kOddsFont, kOddsLimit, {}, "Odds of contender 3"},
    {"txtOdds(3)", ControlKind::TextBox, {208, 80, 49, 23}, "", kOddsFont, kOddsLimit, {}, "Odds of contender 4"},
    {"txtOdds(0)", ControlKind::TextBox, {208, 8, 49, 23}, "", kOddsFont, kOddsLimit, {}, "Odds of contender 1"},
    {"txtOffset", ControlKind::TextBox, {64, 120, 81, 19}, "", kUiFont, kOffsetLimit, {}, "Record offset, hexadecimal"},
    {"lblOffset", ControlKind::Label, {8, 120, 49, 17}, "Offset:", kOffsetLabelFont, 0, {}, ""},
    {"cmdUndo", ControlKind::PictureButton, {136, 144, 52, 35}, "", kUiFont, 0, Picture::Undo, "Undo changes"},
    {"cmdMonster(1)", ControlKind::PushButton, {24, 32, 161, 25}, "", kMonsterFont, 0, {}, ""},
    {"cmdMonster(2)", ControlKind::PushButton, {24, 56, 161, 25}, "", kMonsterFont, 0, {}, ""},
    {"cmdMonster(3)", ControlKind::PushButton, {24, 80, 161, 25}, "", kMonsterFont, 0, {}, ""},
    {"txtFile", ControlKind::TextBox, {8, 184, 217, 19}, "", kUiFont, 0, {}, "ROM file path"},
    {"cmdDefault", ControlKind::PushButton, {216, 112, 57, 25}, "Chapter 5", kUiFont, 0, {}, ""},
    {"cmdOpen", ControlKind::PictureButton, {232, 180, 26, 26}, "", kUiFont, 0, Picture::Folder, "Browse for a ROM file"},
    {"cmdDefault2", ControlKind::PushButton, {152, 112, 57, 25}, "Chapter 2", kUiFont, 0, {}, ""},
    {"lblShow", ControlKind::Label, {8, 120, 65, 17}, "show offset", kSmallFont, 0, {}, ""},
    {"cmdMonster(0)", ControlKind::PushButton, {24, 8, 161, 25}, "", kMonsterFont, 0, {}, ""},
    {"lblSecret", ControlKind::Label, {264, 184, 17, 17}, "...", kUiFont, 0, {}, ""},
}};

Control MonsterControl(int Index)
{
    static constexpr std::array<Control, 4> kMonsters{cmdMonster0, cmdMonster1, cmdMonster2, cmdMonster3};
    return kMonsters.at(Index);
}

Control OddsControl(int Index)
{
    static constexpr std::array<Control, 4> kOdds{txtOdds0, txtOdds1, txtOdds2, txtOdds3};
    return kOdds.at(Index);
}

}  // namespace editor
