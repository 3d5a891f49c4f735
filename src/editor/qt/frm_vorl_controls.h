// The editor window's controls as data: name, kind, place, caption, font, typing limit
// and pictures, listed in the order of tabs. The window is built from this table.
#pragma once

#include <array>
#include <optional>

#include <QFont>
#include <QKeyCombination>
#include <QRect>

#include "artwork/qt/pictures.h"

namespace editor {

enum class ControlKind { PictureButton, PushButton, TextBox, Label };

// A font the window was designed with: its Windows face, and the face that stands in for it
// elsewhere (Linux, and Wine, which shows the host's faces), whose metrics are the same
// wherever there is a metric twin. Each platform asks first for the face it has.
struct FontChoice {
    const char* windowsFamily;
    const char* family;
    qreal pointSize;  // 0 when pixelSize gives the size
    int pixelSize;    // 0 when pointSize gives the size
    bool bold;
};

// The face of every control without a font of its own.
inline constexpr FontChoice kUiFont{"Arial", "Liberation Sans", 8.25, 0, false};

QFont MakeFont(const FontChoice& choice);

// The controls in the order of tabs. Indices name them.
enum Control : int {
    cmdPrev,
    cmdNext,
    cmdSave,
    txtOdds1,
    txtOdds2,
    txtOdds3,
    txtOdds0,
    txtOffset,
    lblOffset,
    cmdUndo,
    cmdMonster1,
    cmdMonster2,
    cmdMonster3,
    txtFile,
    cmdDefault,
    cmdOpen,
    cmdDefault2,
    lblShow,
    cmdMonster0,
    lblSecret,
    kControlCount
};

struct ControlEntry {
    const char* name;  // also the widget's object name
    ControlKind kind;
    QRect rect;                // in the client area, device-independent pixels
    const char* caption = "";  // labels and captioned buttons
    FontChoice font = kUiFont;
    int typingLimit = 0;  // text boxes; 0 for none
    std::optional<artwork::Picture> picture{};
    // What a screen reader calls the control when its caption does not say it. The enemy
    // buttons get theirs from their caption at run time.
    const char* accessibleName = "";
    // What the control does, for its tooltip and a screen reader's description, followed
    // there by the names of its keys.
    const char* description = "";
    // Captioned buttons shown checked while the state says so; a click alone does not
    // change that.
    bool checkable = false;
    // Keys that do what a click on the control does; Qt::Key_unknown for none.
    std::array<QKeyCombination, 2> shortcuts{};
};

extern const std::array<ControlEntry, kControlCount> kControls;

// The client area's size.
inline constexpr QSize kWindowSize{282, 209};

// The place of contender Index (0..3) among the controls.
Control MonsterControl(int Index);
Control OddsControl(int Index);

}  // namespace editor
