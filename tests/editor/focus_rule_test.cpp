// Where the focus goes from a control that the last input greys, on the states the editor
// really reaches: the ends of both tables, and a rejected path.
#include <gtest/gtest.h>

#include <functional>

#include "editor/focus_rule.h"
#include "harness/editor_on_rom.h"

namespace {

using editor::FocusHeir;
using editor::GreyedFocus;

// Each click moves one match on from the one shown, so from a table's first match `times` clicks
// land on match `times` + 1: 25 clicks reach match 26 of Chapter 5.
void StepNext(editor::EditorLogic& logic, int times)
{
    for (int k = 0; k < times; ++k) logic.cmdNext_Click();
}

// `reach` drives a started editor into the state under test, `greyed` names the control that held
// the focus when it was disabled, and `heir` is the control expected to take over.
struct FocusCase {
    const char* name;
    std::function<void(harness::EditorOnRom&)> reach;
    GreyedFocus greyed;
    FocusHeir heir;
};

// No window is involved: the rule is asked directly, with the editor's state and the greyed
// control as its only inputs.
TEST(FocusRule, AGreyedArrowHandsTheFocusToTheOtherAndARejectedPathToThePathBox)
{
    const FocusCase cases[] = {
        {"Next onto the last Chapter 5 match", [](auto& rom) { StepNext(rom.editor, 25); }, GreyedFocus::cmdNext,
         FocusHeir::cmdPrev},
        {"Next onto the last Chapter 2 match",
         [](auto& rom) {
             // The preset has to come first, since start-up shows Chapter 5; 19 steps from match 1
             // then reach match 20, the end of the shorter table.
             rom.editor.cmdDefault2_Click();
             StepNext(rom.editor, 19);
         },
         GreyedFocus::cmdNext, FocusHeir::cmdPrev},
        {"Previous onto the first Chapter 5 match",
         [](auto& rom) {
             // Start-up already shows match 1, so the step forward is what lets Previous be the
             // press that arrives there.
             rom.editor.cmdNext_Click();
             rom.editor.cmdPrev_Click();
         },
         GreyedFocus::cmdPrev, FocusHeir::cmdNext},
        {"Previous onto the first Chapter 2 match",
         [](auto& rom) {
             rom.editor.cmdDefault2_Click();
             rom.editor.cmdNext_Click();
             rom.editor.cmdPrev_Click();
         },
         GreyedFocus::cmdPrev, FocusHeir::cmdNext},
        {"Next as a rejected path greys both arrows",
         [](auto& rom) {
             // Match 2 has a neighbour on either side, so both arrows are live until the path is
             // rejected.
             rom.editor.cmdNext_Click();
             rom.editor.SetPathText(rom.folder.PathOf("missing.nes"));
         },
         GreyedFocus::cmdNext, FocusHeir::txtFile},
        {"Previous as a rejected path greys both arrows",
         [](auto& rom) {
             rom.editor.cmdNext_Click();
             rom.editor.SetPathText(rom.folder.PathOf("missing.nes"));
         },
         GreyedFocus::cmdPrev, FocusHeir::txtFile},
        {"Save or an odds box as a rejected path greys them",
         [](auto& rom) { rom.editor.SetPathText(rom.folder.PathOf("missing.nes")); }, GreyedFocus::OtherEditingControl,
         FocusHeir::txtFile},
    };
    for (const FocusCase& c : cases) {
        // A new editor for each case keeps a rejected path or a Chapter 2 position from leaking
        // into the next one.
        harness::EditorOnRom rom;
        rom.Start();
        c.reach(rom);
        EXPECT_EQ(editor::FocusHeirOf(rom.editor.State(), c.greyed), c.heir) << c.name;
    }
}

}  // namespace
