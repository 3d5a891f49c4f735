/*
 * Picks focus targets from the editor state alone; the caller moves the focus.
 */
#include "editor/focus_rule.h"

namespace editor {

FocusHeir FocusHeirOf(const EditorState& state, GreyedFocus greyed)
{
    // The other arrow must itself be enabled, or it could not hold the focus.
    if (greyed == GreyedFocus::cmdNext && state.cmdPrevEnabled) return FocusHeir::cmdPrev;
    if (greyed == GreyedFocus::cmdPrev && state.cmdNextEnabled) return FocusHeir::cmdNext;
    return FocusHeir::txtFile;
}

bool PathBoxTakesFocusAfterBrowse(const EditorState& state) { return !state.pathRejection.empty(); }

}  // namespace editor
