// The editor window's keys: the shortcuts of the control table, and the words that name
// them in each control's tooltip and accessible description.
#pragma once

#include <functional>

#include <QString>

#include "editor/qt/frm_vorl_controls.h"

class QWidget;

namespace editor {

// Gives `window` every shortcut of the control table; each calls `activate` with its
// control. Where a text box has the focus, the box's own editing keys come first.
void CreateShortcuts(QWidget* window, const std::function<void(Control)>& activate);

// The entry's description followed by its keys, for example "Show the next record
// (PgDown or Alt+Right)"; empty without a description.
QString DescriptionWithKeys(const ControlEntry& entry);

// The window's keys with what they do, for its own description: "Keys: PgUp previous record,
// PgDown next record, ..., F2 monster ID listing."
QString KeysDescription();

}  // namespace editor
