// Where the keyboard focus goes when the last input greys the control that holds it, so that
// a key pressed again, as for the control just used, never lands on Save by surprise; and
// where it goes as the file dialog closes.
#pragma once

#include "editor/editor_state.h"

namespace editor {

// The control holding the focus as the last input greys it.
enum class GreyedFocus { cmdPrev, cmdNext, OtherEditingControl };

enum class FocusHeir { cmdPrev, cmdNext, txtFile };

// At the end of a table the greyed arrow hands the focus to the other arrow, which `state`
// keeps enabled; where both are greyed, or any other editing control is, the path is
// rejected and the focus goes to the path box, where the user mends it.
FocusHeir FocusHeirOf(const EditorState& state, GreyedFocus greyed);

// As the file dialog closes, however it closes: the path box takes the focus while the path
// is rejected, where the user mends it; otherwise the focus stays where it was.
bool PathBoxTakesFocusAfterBrowse(const EditorState& state);

}  // namespace editor
