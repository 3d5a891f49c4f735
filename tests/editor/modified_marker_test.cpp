// The modified marker: set while the odds texts or contenders differ from what the last
// load or save put there, and nothing else.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/editor_logic.h"
#include "harness/editor_on_rom.h"
#include "rom/rom_layout.h"
#include "sample_rom/sample_rom.h"

namespace {

using editor::EditorLogic;

// `modified` is the marker expected once `act` has run, not before it.
struct Step {
    const char* what;
    std::function<void(EditorLogic&)> act;
    bool modified;
};

// Steps run in order on one editor, so each starts from the texts, contenders and marker that the
// previous one left.
struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

// The marker is checked after every step, so a sequence also proves that it was set before the
// save, undo or move that clears it.
TEST(ModifiedMarker, FollowsTheEditsThatNoSaveHasWritten)
{
    const std::vector<std::uint8_t> image = sample_rom::MakeSampleRom();
    // A record holds its contender IDs first and its odds after them, so skipping kContenderCount
    // bytes reaches the first odds byte. Its decimal text is what the load puts in the box.
    const std::string loadedOdds0 = std::to_string(image[rom::kChapter5TableOffset + rom::kContenderCount]);
    const std::int32_t loadedId0 = image[rom::kChapter5TableOffset];

    // The text is captured by value because the returned function runs long after this call has
    // ended; a reference to the parameter would dangle.
    const auto odds = [](const char* text) { return [text](EditorLogic& l) { l.SetOddsText(0, text); }; };
    const auto pick = [](std::int32_t id) { return [id](EditorLogic& l) { l.SetContender(2, id); }; };
    // The marker is a comparison, not a latch: typing the loaded text again clears it, while an
    // empty box still counts as an edit. Refused actions must leave it set: odds of 256 do not fit
    // a byte, so Save fails and the 201 typed before stays pending. Odds of 2.5 are a tie that
    // rounds to the even 2, and neither the save nor the reload after it may count that difference
    // as an edit.
    const std::vector<Sequence> sequences = {
        {"typed odds, then Save", {{"type", odds("201"), true}, {"save", [](auto& l) { l.cmdSave_Click(); }, false}}},
        {"a picked contender, then Undo",
         {{"pick", pick(194), true}, {"undo", [](auto& l) { l.cmdUndo_Click(); }, false}}},
        {"typed odds, then Next and Previous",
         {{"type", odds("201"), true},
          {"next", [](auto& l) { l.cmdNext_Click(); }, false},
          {"type", odds("201"), true},
          {"previous", [](auto& l) { l.cmdPrev_Click(); }, false}}},
        {"a pick, then each preset",
         {{"pick", pick(194), true},
          {"chapter 2", [](auto& l) { l.cmdDefault2_Click(); }, false},
          {"pick", pick(194), true},
          {"chapter 5", [](auto& l) { l.cmdDefault_Click(); }, false}}},
        {"an edit taken back by hand",
         {{"type", odds("201"), true},
          {"type back", odds(""), true},
          {"type the loaded text", [&](auto& l) { l.SetOddsText(0, loadedOdds0); }, false},
          {"pick", [](auto& l) { l.SetContender(0, 194); }, true},
          {"pick the loaded one", [&](auto& l) { l.SetContender(0, loadedId0); }, false}}},
        {"a failed Save keeps the edit pending",
         {{"type", odds("201"), true},
          {"bad odds", [](auto& l) { l.SetOddsText(1, "256"); }, true},
          {"save", [](auto& l) { l.cmdSave_Click(); }, true}}},
        {"a failed Undo keeps the edit pending",
         {{"type", odds("201"), true},
          {"offset past the end", [](auto& l) { l.SetOffsetText("7FFFC"); }, true},
          {"undo", [](auto& l) { l.cmdUndo_Click(); }, true}}},
        {"what Save wrote counts as put there, even 2.5 written as 2",
         {{"type", odds("2.5"), true},
          {"save", [](auto& l) { l.cmdSave_Click(); }, false},
          {"undo", [](auto& l) { l.cmdUndo_Click(); }, false}}},
        {"the offset, the path and the reveal are no edits",
         {{"offset", [](auto& l) { l.SetOffsetText("10"); }, false},
          {"reveal", [](auto& l) { l.lblShow_Click(); }, false},
          {"path", [](auto& l) { l.SetPathText(l.State().txtFile + "x"); }, false}}},
    };
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        // Some sequences save, so each gets its own ROM built from the same constant image; the
        // loaded odds and ID read above therefore hold for all of them.
        harness::EditorOnRom rom(image);
        rom.Start();
        EditorLogic& logic = rom.editor;
        EXPECT_FALSE(logic.State().modified) << "at start-up";
        for (const Step& step : sequence.steps) {
            step.act(logic);
            // A mismatch is reported without stopping, so the later steps still run and show
            // whether the marker recovers.
            EXPECT_EQ(logic.State().modified, step.modified) << step.what;
        }
    }
}

}  // namespace
