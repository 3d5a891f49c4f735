#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/editor_logic.h"
#include "harness/counting_file_system.h"
#include "harness/editor_on_rom.h"
#include "harness/records.h"
#include "harness/scoped_current_path.h"
#include "harness/temp_folder.h"
#include "harness/unprivileged.h"
#include "platform/printable_text.h"
#include "rom/casino_record.h"
#include "rom/rom_layout.h"
#include "roster/monster_names.h"

namespace {

using editor::Announcement;
using editor::EditorLogic;
using editor::FaceColour;
using harness::ReadWholeFile;
using harness::StoredPath;
using harness::StorePath;

class EditorLogicTest : public ::testing::Test {
protected:
    // Starts the editor with `storedPath` in the settings store (none when empty).
    void Start(const std::string& storedPath)
    {
        // With nothing to store, the form is loaded directly, so the editor meets an empty
        // settings store.
        if (storedPath.empty()) {
            logic.Form_Load();
            return;
        }
        rom.Start(storedPath);
    }

    const editor::EditorState& State() const { return logic.State(); }

    // The editor shows exactly the record that lies at `offset` of `bytes`.
    void ExpectShows(const std::vector<std::uint8_t>& bytes, std::int64_t offset) const
    {
        // ShownOtherwise gives an empty text when state and record agree, so a failure prints what
        // differs.
        EXPECT_EQ(harness::ShownOtherwise(State(), harness::RecordAt(bytes, offset)), "") << "offset " << offset;
    }

    // Previous and Next are not covered here, because they also depend on the position in the
    // table; tests check those two on their own.
    void ExpectEditingEnabled(bool enabled) const
    {
        for (int k = 0; k < rom::kContenderCount; ++k) {
            EXPECT_EQ(State().cmdMonsterEnabled[k], enabled);
            EXPECT_EQ(State().txtOddsEnabled[k], enabled);
        }
        EXPECT_EQ(State().cmdSaveEnabled, enabled);
        EXPECT_EQ(State().cmdUndoEnabled, enabled);
        EXPECT_EQ(State().lblShowEnabled, enabled);
    }

    // The references below point into this object, so it has to be declared before them: members
    // are initialised in the order of declaration.
    harness::EditorOnRom rom;
    harness::TempFolder& folder = rom.folder;
    const std::vector<std::uint8_t>& image = rom.image;
    const std::string& romPath = rom.romPath;
    harness::EditorSeams& seams = rom.seams;
    harness::CountingBeeper& beeper = rom.seams.beeper;
    EditorLogic& logic = rom.editor;
};

TEST_F(EditorLogicTest, StartsOnTheFirstChapter5RecordOfAnAcceptedFile)
{
    Start(romPath);

    EXPECT_EQ(State().txtFile, romPath);
    // The offset box holds bare hexadecimal digits in capitals, without a prefix.
    EXPECT_EQ(State().txtOffset, "23EA4");
    EXPECT_EQ(State().RecordNo, 0);
    EXPECT_EQ(State().Chapter, 5);
    ExpectShows(image, rom::kChapter5TableOffset);
    EXPECT_EQ(State().cmdDefaultFace, FaceColour::Highlight3D);
    EXPECT_EQ(State().cmdDefault2Face, FaceColour::ButtonFace);
    ExpectEditingEnabled(true);
    // Record 0 is the lower bound, so Previous is off although the file was accepted.
    EXPECT_FALSE(State().cmdPrevEnabled);
    EXPECT_TRUE(State().cmdNextEnabled);
    EXPECT_TRUE(State().lblShowVisible);
    EXPECT_FALSE(State().lblOffsetVisible);
    EXPECT_FALSE(State().txtOffsetVisible);
    EXPECT_EQ(beeper.beeps, 0);
}

TEST_F(EditorLogicTest, WithoutAStoredPathTheDefaultNameResolvesInTheCurrentFolder)
{
    folder.Write("DW4Hack.nes", image);
    // Has to be in force before Start, which looks the relative name up in the current folder.
    const harness::ScopedCurrentPath inFolder(folder.Path());
    Start("");

    EXPECT_EQ(State().txtFile, "DW4Hack.nes");
    ExpectEditingEnabled(true);
    ExpectShows(image, rom::kChapter5TableOffset);
}

// Restoring a path equal to the text the box starts with changes nothing, so only the
// second path check of the start-up decides between accepted and rejected.
TEST_F(EditorLogicTest, AStoredPathEqualToTheInitialTextIsCheckedAtStartUp)
{
    // Read from a default state, so that the test follows the initial text if that changes.
    const std::string initial = editor::EditorState{}.txtFile;
    const harness::ScopedCurrentPath inFolder(folder.Path());
    // The absent case must come first: the file written in the second round stays in the folder.
    for (const bool present : {false, true}) {
        if (present) folder.Write(initial, image);
        EditorLogic fresh = seams.NewEditor();
        StorePath(seams.settings, initial);
        fresh.Form_Load();
        EXPECT_EQ(fresh.State().txtFile, initial);
        EXPECT_EQ(fresh.State().cmdSaveEnabled, present) << (present ? "present" : "absent");
        EXPECT_EQ(fresh.State().lblShowEnabled, present) << (present ? "present" : "absent");
    }
}

// A file named on the command line takes the stored path's place at start-up; the path
// check, the preset and the storing at closing then run as at any start.
TEST_F(EditorLogicTest, AStartPathReplacesTheStoredPath)
{
    const std::string missing = folder.PathOf("missing.nes");
    struct Case {
        const char* name;
        // Without a value SetStartPath is not called at all, and the stored path has to be used.
        std::optional<std::string> startPath;
        std::string storedPath;
        std::string shownPath;
        bool accepted;
    };
    const Case cases[] = {
        {"a ROM over a missing stored file", romPath, missing, romPath, true},
        {"a missing file over a stored ROM", missing, romPath, missing, false},
        {"no start path", std::nullopt, romPath, romPath, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StorePath(seams.settings, c.storedPath);
        EditorLogic fresh = seams.NewEditor();
        // The start path has to be set before Form_Load, which is where the path is chosen and
        // checked.
        if (c.startPath) fresh.SetStartPath(*c.startPath);
        fresh.Form_Load();
        EXPECT_EQ(fresh.State().txtFile, c.shownPath);
        EXPECT_EQ(fresh.State().cmdSaveEnabled, c.accepted);
        EXPECT_EQ(fresh.State().txtOffset, "23EA4");
        if (c.accepted) {
            EXPECT_EQ(harness::ShownOtherwise(fresh.State(), harness::RecordAt(image, rom::kChapter5TableOffset)), "");
        }
        fresh.Form_Unload();
        // Closing stores the text in the box whether or not the file was accepted, so the missing
        // path replaces the stored ROM in the second case.
        EXPECT_EQ(StoredPath(seams.settings), c.shownPath);
    }
    EXPECT_EQ(beeper.beeps, 0);
}

TEST_F(EditorLogicTest, AMissingFileIsRejectedWithoutCreatingAnything)
{
    // The folder is listed before and after, since opening a file in a writing mode could create
    // it.
    const auto before = folder.Entries();
    Start(folder.PathOf("missing.nes"));

    ExpectEditingEnabled(false);
    EXPECT_FALSE(State().cmdPrevEnabled);
    EXPECT_FALSE(State().cmdNextEnabled);
    EXPECT_TRUE(State().lblShowVisible);
    // The Chapter 5 preset still ran, but no record was there to show.
    EXPECT_EQ(State().txtOffset, "23EA4");
    EXPECT_EQ(State().Chapter, 5);
    EXPECT_EQ(State().cmdDefaultFace, FaceColour::Highlight3D);
    EXPECT_EQ(State().cmdMonsterCaption, (std::array<std::string, 4>{}));
    EXPECT_EQ(beeper.beeps, 0);
    EXPECT_EQ(folder.Entries(), before);
}

// However a rejected path comes (start-up, the command line, typed, or chosen whole in the
// dialog or by a drop), every record control stays disabled and no step or preset reads the
// file; the one reason told is the rejection's, at once for a path chosen whole and after the
// typing pause for a typed one.
TEST_F(EditorLogicTest, ARejectedFileIsNeverReadAndItsReasonIsTheOneTold)
{
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::string reason;
    } files[] = {
        {"one byte short", std::vector<std::uint8_t>(image.begin(), image.end() - 1),
         "rejected.nes is too short for a Dragon Warrior 4 ROM: 524,287 bytes, at least 524,288."},
        {"1,000 bytes", std::vector<std::uint8_t>(image.begin(), image.begin() + 1000),
         "rejected.nes is too short for a Dragon Warrior 4 ROM: 1,000 bytes, at least 524,288."},
    };
    enum class Entry { StoredPath, StartPath, Typed, Chosen };
    const struct {
        const char* name;
        Entry entry;
    } entries[] = {{"stored", Entry::StoredPath},
                   {"command line", Entry::StartPath},
                   {"typed", Entry::Typed},
                   {"dialog or drop", Entry::Chosen}};
    const std::function<void(EditorLogic&)> actions[] = {
        &EditorLogic::cmdDefault_Click, &EditorLogic::cmdDefault2_Click,   &EditorLogic::cmdNext_Click,
        &EditorLogic::cmdPrev_Click,    &EditorLogic::cmdUndo_Click,       &EditorLogic::LoadRecord,
        &EditorLogic::Form_Activate,    &EditorLogic::txtFile_TypingPaused};
    for (const auto& file : files) {
        const std::string path = folder.Write("rejected.nes", file.bytes);
        for (const auto& entry : entries) {
            SCOPED_TRACE(std::string(file.name) + ", " + entry.name);
            harness::CountingFileSystem files;
            EditorLogic fresh = seams.NewEditor(files, seams.settings);
            StorePath(seams.settings, entry.entry == Entry::StoredPath ? path : romPath);
            if (entry.entry == Entry::StartPath) fresh.SetStartPath(path);
            fresh.Form_Load();
            const std::uint32_t serialBefore = fresh.State().notice.serial;
            if (entry.entry == Entry::Typed) fresh.SetPathText(path);
            if (entry.entry == Entry::Chosen) fresh.SetPathText(path, editor::PathSource::Chosen);
            const bool chosenWhole = entry.entry != Entry::Typed;
            EXPECT_EQ(fresh.State().pathRejection, file.reason);
            EXPECT_EQ(fresh.State().notice.text, chosenWhole ? file.reason : "");
            // Said once, even where start-up checks the path twice.
            const std::uint32_t raised = entry.entry == Entry::Typed ? 0 : 1;
            EXPECT_EQ(fresh.State().notice.serial - (entry.entry == Entry::Chosen ? serialBefore : 0), raised);

            for (const auto& act : actions) act(fresh);
            const editor::EditorState& state = fresh.State();
            EXPECT_EQ(files.ReadsOf(path), 0);
            for (int k = 0; k < rom::kContenderCount; ++k) {
                EXPECT_FALSE(state.cmdMonsterEnabled[k]);
                EXPECT_FALSE(state.txtOddsEnabled[k]);
            }
            EXPECT_FALSE(state.cmdPrevEnabled);
            EXPECT_FALSE(state.cmdNextEnabled);
            EXPECT_FALSE(state.cmdSaveEnabled);
            EXPECT_FALSE(state.cmdUndoEnabled);
            EXPECT_FALSE(state.lblShowEnabled);
            // The presets moved the position all the same.
            EXPECT_EQ(state.txtOffset, "62DBF");
            EXPECT_EQ(state.Chapter, 2);
            EXPECT_EQ(state.notice.text, "");
            // A typed path's reason waits for the pause; one chosen whole was told at once.
            EXPECT_EQ(state.announcement.text == file.reason, !chosenWhole);
            EXPECT_EQ(seams.beeper.beeps, 0);
        }
    }
}

#ifndef _WIN32
// A file there that the process may not open is rejected with its reason, as a missing one
// is, and the record of the file before stays unread and disabled. (On Windows a mode of none
// only sets the read-only attribute, and the file can still be read.)
TEST_F(EditorLogicTest, ATypedPathToAnUnreadableFileIsRejectedWithItsReason)
{
    const std::string unreadable = folder.Write("locked.nes", image);
    std::filesystem::permissions(unreadable, std::filesystem::perms::none);
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    harness::MakeReadOnly(romPath);
    const bool asExpected = harness::RunUnprivileged([&] {
        harness::CountingFileSystem files;
        harness::EditorSeams local;
        StorePath(local.settings, romPath);
        EditorLogic fresh = local.NewEditor(files, local.settings);
        fresh.Form_Load();
        if (!fresh.State().cmdSaveEnabled) return false;
        fresh.SetPathText(unreadable);
        fresh.cmdNext_Click();
        fresh.cmdDefault2_Click();
        const editor::EditorState& state = fresh.State();
        return state.pathRejection == "locked.nes cannot be read: permission denied." && !state.cmdSaveEnabled &&
               !state.cmdNextEnabled && !state.txtOddsEnabled[0] && state.notice.text.empty() &&
               local.beeper.beeps == 0 && files.ReadsOf(unreadable) == 0;
    });
    EXPECT_TRUE(asExpected);
}
#endif

TEST_F(EditorLogicTest, AnEmptyFileIsLeftInPlaceAndNothingChanges)
{
    const std::string emptyPath = folder.Write("empty.nes", {});
    Start(romPath);
    // A copy, not a reference: State() gives the editor's own object, which the next calls change.
    const auto shown = State();
    logic.SetPathText(emptyPath);
    logic.cmdDefault2_Click();

    EXPECT_TRUE(std::filesystem::exists(emptyPath));
    EXPECT_EQ(State().cmdMonsterCaption, shown.cmdMonsterCaption);
    EXPECT_EQ(State().txtOdds, shown.txtOdds);
    // The preset still moves the offset to the Chapter 2 table, although the empty file has no
    // record to load and no beep sounds.
    EXPECT_EQ(State().txtOffset, "62DBF");
    EXPECT_EQ(beeper.beeps, 0);
}

TEST_F(EditorLogicTest, NextAndPreviousWalkEachTableWithinItsBounds)
{
    // The presets are kept as member pointers so that both tables go through the same walk: 26
    // records for Chapter 5, 20 for Chapter 2.
    const struct {
        void (EditorLogic::*preset)();
        std::int32_t tableOffset;
        std::int32_t lastRecord;
    } chapters[] = {
        {&EditorLogic::cmdDefault_Click, rom::kChapter5TableOffset, rom::kChapter5RecordCount - 1},
        {&EditorLogic::cmdDefault2_Click, rom::kChapter2TableOffset, rom::kChapter2RecordCount - 1},
    };
    Start(romPath);
    for (const auto& chapter : chapters) {
        (rom.editor.*chapter.preset)();
        for (std::int32_t n = 1; n <= chapter.lastRecord; ++n) {
            // Stops the test at once if Next is off too early, as the remaining steps would then
            // fail for the same reason.
            ASSERT_TRUE(State().cmdNextEnabled) << "record " << n - 1;
            logic.cmdNext_Click();
            EXPECT_EQ(State().RecordNo, n);
            EXPECT_TRUE(State().cmdPrevEnabled);
            ExpectShows(image, chapter.tableOffset + n * rom::kRecordSize);
        }
        EXPECT_FALSE(State().cmdNextEnabled);
        char expectedOffset[16];
        // The offset of the last record: 23EA4 + 25 * 8 = 23F6C for Chapter 5, and 62DBF + 19 * 8
        // = 62E57 for Chapter 2.
        std::snprintf(expectedOffset, sizeof expectedOffset, "%X", chapter.tableOffset + chapter.lastRecord * 8);
        EXPECT_EQ(State().txtOffset, expectedOffset);

        // Walks back over the same records and ends at 0, so a step of the wrong size in either
        // direction shows up.
        for (std::int32_t n = chapter.lastRecord - 1; n >= 0; --n) {
            logic.cmdPrev_Click();
            EXPECT_TRUE(State().cmdNextEnabled);
            ExpectShows(image, chapter.tableOffset + n * rom::kRecordSize);
        }
        EXPECT_FALSE(State().cmdPrevEnabled);
    }
    EXPECT_EQ(beeper.beeps, 0);
}

TEST_F(EditorLogicTest, Chapter5Record19KeepsNextEnabled)
{
    Start(romPath);
    // Record 19 is the last of Chapter 2 but not of Chapter 5, which has 26. The bound at 19 must
    // therefore look at the chapter as well.
    for (int n = 0; n < 19; ++n) logic.cmdNext_Click();
    EXPECT_EQ(State().RecordNo, 19);
    EXPECT_TRUE(State().cmdNextEnabled);
}

TEST_F(EditorLogicTest, PresetsSwapTheHighlight)
{
    Start(romPath);
    // The highlight marks the preset in use, so exactly one of the two buttons carries it after
    // each click.
    logic.cmdDefault2_Click();
    EXPECT_EQ(State().cmdDefaultFace, FaceColour::ButtonFace);
    EXPECT_EQ(State().cmdDefault2Face, FaceColour::Highlight3D);
    EXPECT_EQ(State().Chapter, 2);
    ExpectShows(image, rom::kChapter2TableOffset);
    logic.cmdDefault_Click();
    EXPECT_EQ(State().cmdDefaultFace, FaceColour::Highlight3D);
    EXPECT_EQ(State().cmdDefault2Face, FaceColour::ButtonFace);
}

// A step whose load fails moves nothing: the window still shows the record it showed, under
// its own offset and position, with the rules for Previous and Next as they were.
TEST_F(EditorLogicTest, AFailedStepBeepsAndLeavesThePositionAsItWas)
{
    Start(romPath);
    for (int n = 0; n < 24; ++n) logic.cmdNext_Click();
    const editor::EditorState before = State();
    EXPECT_EQ(beeper.beeps, 0);
    // Another program cuts the file short inside Chapter 5's last record.
    std::filesystem::resize_file(romPath, rom::kChapter5TableOffset + 25 * 8 + 4);
    const auto cut = ReadWholeFile(romPath);

    for (int attempt = 1; attempt <= 2; ++attempt) {
        logic.cmdNext_Click();
        EXPECT_EQ(beeper.beeps, attempt);
        editor::EditorState expected = before;
        expected.notice = State().notice;
        EXPECT_EQ(State(), expected) << "attempt " << attempt;
        EXPECT_NE(State().notice.text, "");
    }
    EXPECT_EQ(ReadWholeFile(romPath), cut);
}

// A load at an accepted path that fails leaves the rules unapplied, so a step can take
// RecordNo past a bound; the next load that succeeds then applies the rules, which test
// equality only and, for record 25, no chapter.
TEST_F(EditorLogicTest, TheRulesForPreviousAndNextTestEqualityOnly)
{
    // A second path with the same bytes: setting another path triggers a check and a load, where
    // setting the same text again would do nothing.
    const std::string otherPath = folder.Write("other.nes", image);
    // The record reached is the bound plus the steps past it: 19 + 6 = 25 turns Next off even in
    // Chapter 2, since that rule ignores the chapter, while 19 + 1 = 20, 25 + 1 = 26 and 0 - 1 =
    // -1 hit no rule and leave both buttons on.
    const struct {
        const char* what;
        void (EditorLogic::*preset)();
        int stepsToTheBound;
        std::int32_t directionPastIt;
        int stepsPastIt;
        std::int32_t recordNo;
        bool prevEnabled;
        bool nextEnabled;
    } cases[] = {
        {"Chapter 2 at record 25", &EditorLogic::cmdDefault2_Click, 19, +1, 6, 25, true, false},
        {"Chapter 5 past record 25", &EditorLogic::cmdDefault_Click, 25, +1, 1, 26, true, true},
        {"Chapter 2 past record 19", &EditorLogic::cmdDefault2_Click, 19, +1, 1, 20, true, true},
        {"Chapter 5 below record 0", &EditorLogic::cmdDefault_Click, 0, -1, 1, -1, true, true},
    };
    Start(romPath);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before left the other path in the box, so the first one is put back; the preset
        // then resets offset and record number.
        logic.SetPathText(romPath);
        (rom.editor.*c.preset)();
        for (int n = 0; n < c.stepsToTheBound; ++n) logic.cmdNext_Click();
        // Another ROM accepted at an offset past its end: its load fails after the accept
        // has enabled Previous and Next.
        logic.SetOffsetText("7FFFFFF0");
        // Taken just before the path changes, so that the one failed load is counted and later
        // steps can be shown to add no beep.
        const int beepsBefore = beeper.beeps;
        logic.SetPathText(otherPath);
        EXPECT_EQ(beeper.beeps, beepsBefore + 1);
        // A record well inside the table, so that the steps load.
        logic.SetOffsetText("23EC4");
        for (int n = 0; n < c.stepsPastIt; ++n) {
            if (c.directionPastIt > 0)
                logic.cmdNext_Click();
            else
                logic.cmdPrev_Click();
        }
        EXPECT_EQ(beeper.beeps, beepsBefore + 1);
        EXPECT_EQ(State().RecordNo, c.recordNo);
        EXPECT_EQ(State().cmdPrevEnabled, c.prevEnabled);
        EXPECT_EQ(State().cmdNextEnabled, c.nextEnabled);
    }
}

// A failed load puts the offset of the record still shown back into the offset box, so
// that no Save writes that record over the one the user asked for.
TEST_F(EditorLogicTest, PreviousBelowOffsetZeroFailsWithABeepAndKeepsTheShownOffset)
{
    Start(romPath);
    for (const char* typed : {"0", "7"}) {
        SCOPED_TRACE(typed);
        const int beepsBefore = beeper.beeps;
        logic.SetOffsetText(typed);
        logic.cmdPrev_Click();
        EXPECT_EQ(State().txtOffset, "23EA4");
        EXPECT_EQ(State().RecordNo, 0);
        EXPECT_EQ(State().notice.text, std::string("Not loaded: there is no record before offset ") + typed + ".");
        EXPECT_EQ(beeper.beeps, beepsBefore + 1);
        ExpectShows(image, rom::kChapter5TableOffset);
    }
    // From 8 the record at 0 is there to load.
    logic.SetOffsetText("8");
    logic.cmdPrev_Click();
    EXPECT_EQ(State().txtOffset, "0");
    ExpectShows(image, 0);
    EXPECT_EQ(ReadWholeFile(romPath), image);
}

TEST_F(EditorLogicTest, AHandTypedOffsetIsUsedByUndoSaveAndNext)
{
    Start(romPath);
    // Typed in small letters to show that the box keeps the text as it is; the offset after Next
    // is written by the editor and comes out in capitals.
    logic.SetOffsetText("1a0");
    EXPECT_EQ(State().txtOffset, "1a0");
    ExpectShows(image, rom::kChapter5TableOffset);  // typing alone loads nothing

    // Undo reads the record at the typed offset, which makes it the way to load a place outside
    // the tables.
    logic.cmdUndo_Click();
    ExpectShows(image, 0x1A0);

    logic.SetOddsText(2, "77");
    logic.cmdSave_Click();
    auto expected = image;
    // A record holds four monster numbers and then four odds, so the odds of contender 2, counted
    // from 0, lie at 4 + 2. The other bytes of the file must stay as they were.
    expected[0x1A0 + 4 + 2] = 77;
    EXPECT_EQ(ReadWholeFile(romPath), expected);

    logic.cmdNext_Click();
    // 1A0 + 8 = 1A8: the step starts from the typed offset, while the record number goes on from
    // the preset's 0.
    EXPECT_EQ(State().txtOffset, "1A8");
    EXPECT_EQ(State().RecordNo, 1);  // counts from the preset, not from the offset
    ExpectShows(expected, 0x1A8);
    EXPECT_EQ(beeper.beeps, 0);
}

TEST_F(EditorLogicTest, SaveWritesTheRecordAndKeepsTheTypedTexts)
{
    Start(romPath);
    // Number 48 is a monster with a name; 255 marks an empty slot and shows an empty caption.
    logic.SetContender(0, 48);
    logic.SetContender(3, 255);
    // The four texts cover how odds are read: "2.5" gives 2, "12x" gives 12, an empty text gives
    // 0, and "255" is the largest value a byte holds.
    logic.SetOddsText(0, "2.5");
    logic.SetOddsText(1, "12x");
    logic.SetOddsText(2, "");
    logic.SetOddsText(3, "255");
    logic.cmdSave_Click();

    EXPECT_EQ(beeper.beeps, 0);
    // Saving writes 2 but leaves "2.5" in the box; the number as stored appears once Undo reads
    // the record again.
    EXPECT_EQ(State().txtOdds[0], "2.5");
    EXPECT_EQ(State().cmdMonsterCaption[0], "King Slime");
    EXPECT_EQ(State().cmdMonsterCaption[3], "");
    auto expected = image;
    const std::size_t at = rom::kChapter5TableOffset;
    expected[at + 0] = 48;
    expected[at + 3] = 255;
    expected[at + 4] = 2;
    expected[at + 5] = 12;
    expected[at + 6] = 0;
    expected[at + 7] = 255;
    EXPECT_EQ(ReadWholeFile(romPath), expected);

    logic.cmdUndo_Click();
    EXPECT_EQ(State().txtOdds[0], "2");
}

TEST_F(EditorLogicTest, AnInvalidOddsTextInAnyBoxBeepsAndWritesNothing)
{
    Start(romPath);
    for (int box = 0; box < rom::kContenderCount; ++box) {
        // Unlike "12x", these give a number, but one outside 0 to 255. They are refused and not
        // cut down to a byte.
        for (const char* bad : {"256", "-1", "999"}) {
            // Undo loads the record again and so clears the bad text that the round before left in
            // this or another box.
            logic.cmdUndo_Click();
            // A valid edit next to the bad odds: if Save wrote part of the record before refusing,
            // the file comparison at the end would find it.
            logic.SetContender(0, 7);
            logic.SetOddsText(box, bad);
            const int beepsBefore = beeper.beeps;
            logic.cmdSave_Click();
            EXPECT_EQ(beeper.beeps, beepsBefore + 1) << "box " << box << " text " << bad;
        }
    }
    EXPECT_EQ(ReadWholeFile(romPath), image);
}

// Offsets read as 32-bit signed numbers; one beyond them is refused, not wrapped onto a
// record inside the file (100023EA4 would wrap onto the shown one).
TEST_F(EditorLogicTest, SaveAndUndoAtAnOffsetBeyond32BitsBeepAndTouchNothing)
{
    Start(romPath);
    // Copied so that the record's own monster and odds can be put back after each round.
    const editor::EditorState shown = State();
    // 80000000 is the first value past the largest signed 32-bit number, 7FFFFFFF, and 100000000
    // the first that needs more than 32 bits.
    for (const char* offset : {"80000000", "FFFFFFFF", "100000000", "100023EA4"}) {
        SCOPED_TRACE(offset);
        logic.SetOffsetText(offset);
        // The edits act as markers: a Save at a wrapped offset would carry them into the file, and
        // an Undo that read something would replace them in the boxes.
        logic.SetContender(0, 7);
        logic.SetOddsText(1, "99");
        const int beepsBefore = beeper.beeps;
        logic.cmdSave_Click();
        EXPECT_EQ(beeper.beeps, beepsBefore + 1);
        logic.cmdUndo_Click();
        EXPECT_EQ(beeper.beeps, beepsBefore + 2);
        EXPECT_EQ(State().MonsterID[0], 7);  // nothing was read over the edit
        // Puts the shown values back, so that the next offset starts from an unedited record.
        logic.SetContender(0, shown.MonsterID[0]);
        logic.SetOddsText(1, shown.txtOdds[1]);
    }
    EXPECT_EQ(ReadWholeFile(romPath), image);
}

TEST_F(EditorLogicTest, SaveBeepsAndCreatesNothingWhenTheFileWentAway)
{
    Start(romPath);
    // The file goes away after it was accepted, so Save is still enabled and has to notice the
    // loss by itself.
    std::filesystem::remove(romPath);
    logic.cmdSave_Click();
    EXPECT_EQ(beeper.beeps, 1);
    EXPECT_FALSE(std::filesystem::exists(romPath));

    // Now a file is there again under the same name, but empty. Save must refuse it and must not
    // make it grow to reach the record's offset.
    folder.Write("rom.nes", {});
    logic.cmdSave_Click();
    EXPECT_EQ(beeper.beeps, 2);
    EXPECT_EQ(std::filesystem::file_size(romPath), 0u);
}

TEST_F(EditorLogicTest, EveryTypedPathIsCheckedAndARejectHidesTheOffsetBox)
{
    // "a.nes" and "a.nes2" are both ROMs, so each step of the typing shows its own record.
    auto other = image;
    // Gives the second file a Chapter 5 record of its own, 10 to 17, so that the checks can tell
    // which file was read.
    for (std::size_t i = 0; i < 8; ++i) other[rom::kChapter5TableOffset + i] = static_cast<std::uint8_t>(10 + i);
    folder.Write("a.nes", image);
    folder.Write("a.nes2", other);
    const std::string base = folder.Path().string() + "/";
    Start(base + "none");
    ExpectEditingEnabled(false);

    // The base is the folder itself: a path that exists but is not a file is rejected like a
    // missing one.
    logic.SetPathText(base);
    ExpectEditingEnabled(false);
    logic.SetPathText(base + "a.ne");
    ExpectEditingEnabled(false);
    logic.SetPathText(base + "a.nes");
    ExpectEditingEnabled(true);
    ExpectShows(image, rom::kChapter5TableOffset);

    // Clicking the label swaps it for the offset box and its caption; the three visibility flags
    // change together.
    logic.lblShow_Click();
    EXPECT_FALSE(State().lblShowVisible);
    EXPECT_TRUE(State().lblOffsetVisible);
    EXPECT_TRUE(State().txtOffsetVisible);

    logic.SetPathText(base + "a.nes2");
    ExpectEditingEnabled(true);
    ExpectShows(other, rom::kChapter5TableOffset);
    EXPECT_TRUE(State().txtOffsetVisible);  // an accept keeps the revealed box

    // One letter more and the path names nothing. The reject brings the label back and hides the
    // box, but the last record stays on screen with editing off.
    logic.SetPathText(base + "a.nes23");
    ExpectEditingEnabled(false);
    EXPECT_TRUE(State().lblShowVisible);
    EXPECT_FALSE(State().lblOffsetVisible);
    EXPECT_FALSE(State().txtOffsetVisible);
    ExpectShows(other, rom::kChapter5TableOffset);  // a reject reads nothing
    EXPECT_EQ(beeper.beeps, 0);
}

TEST_F(EditorLogicTest, AnAcceptEnablesPreviousAndNextItselfSoAFailedLoadLeavesThemEnabled)
{
    Start(romPath);
    // Typing an offset loads nothing, so a place past the end of the file can be set without a
    // beep; the load that comes with the accept is the first to try it.
    logic.SetOffsetText("7FFFFFF0");
    logic.SetPathText(folder.PathOf("missing.nes"));
    // The reject has to switch Next off first, else the check for it at the end would prove
    // nothing about the accept.
    ASSERT_FALSE(State().cmdNextEnabled);

    logic.SetPathText(romPath);
    EXPECT_EQ(beeper.beeps, 1);
    ExpectEditingEnabled(true);
    EXPECT_TRUE(State().cmdPrevEnabled);  // even at record 0: the rules were not applied
    EXPECT_TRUE(State().cmdNextEnabled);
}

// An accept enables the editing controls and then loads, so the rules for Previous and
// Next have the last word at either end of a table.
TEST_F(EditorLogicTest, AnAcceptAppliesTheRulesForPreviousAndNextAfterEnablingTheControls)
{
    const std::string otherPath = folder.Write("other.nes", image);
    // The cases take both ends of Chapter 5 and the upper end of Chapter 2, the positions where a
    // rule turns one of the two buttons off.
    const struct {
        const char* what;
        void (EditorLogic::*preset)();
        int steps;
        bool prevEnabled;
        bool nextEnabled;
    } cases[] = {
        {"Chapter 5 record 0", &EditorLogic::cmdDefault_Click, 0, false, true},
        {"Chapter 2 record 19", &EditorLogic::cmdDefault2_Click, 19, true, false},
        {"Chapter 5 record 25", &EditorLogic::cmdDefault_Click, 25, true, false},
    };
    Start(romPath);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        logic.SetPathText(romPath);
        (rom.editor.*c.preset)();
        for (int n = 0; n < c.steps; ++n) logic.cmdNext_Click();
        // Accepting the other path keeps the position and loads there. If the controls were
        // enabled after the load instead, both buttons would be on at the end of a table.
        logic.SetPathText(otherPath);
        EXPECT_EQ(State().cmdPrevEnabled, c.prevEnabled);
        EXPECT_EQ(State().cmdNextEnabled, c.nextEnabled);
        ExpectEditingEnabled(true);
    }
    EXPECT_EQ(beeper.beeps, 0);
}

TEST_F(EditorLogicTest, SwitchingBetweenAcceptedFilesKeepsThePosition)
{
    auto other = image;
    // The exclusive or with a constant other than zero changes each byte, so a record still shown
    // from the first file cannot match the second.
    for (auto& byte : other) byte = static_cast<std::uint8_t>(byte ^ 0x5A);
    const std::string otherPath = folder.Write("other.nes", other);
    Start(romPath);
    logic.cmdDefault2_Click();
    for (int n = 0; n < 3; ++n) logic.cmdNext_Click();
    const std::string offset = State().txtOffset;

    logic.SetPathText(otherPath);
    EXPECT_EQ(State().txtOffset, offset);
    EXPECT_EQ(State().RecordNo, 3);
    EXPECT_EQ(State().Chapter, 2);
    // Three steps into Chapter 2: 62DBF + 24 = 62DD7, now read from the other file.
    ExpectShows(other, rom::kChapter2TableOffset + 3 * 8);
}

// Browsing: a confirmed path becomes the path text and is checked at once; a cancel or a
// dialog that cannot be shown changes nothing and sounds nothing.
TEST_F(EditorLogicTest, BrowsingSetsOnlyAConfirmedPath)
{
    auto other = image;
    // Bytes 20 to 27 in the first Chapter 2 record tell the chosen file from the one that was
    // open.
    for (std::size_t i = 0; i < 8; ++i) other[rom::kChapter2TableOffset + i] = static_cast<std::uint8_t>(20 + i);
    const std::string otherPath = folder.Write("other.nes", other);
    const struct {
        const char* what;
        std::optional<std::string> answer;
        bool fail;
    } cases[] = {
        {"confirmed", otherPath, false},
        {"cancelled", std::nullopt, false},
        {"failed", std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets an editor, folder and seams of its own, so the counts of dialogs and
        // beeps start at zero.
        harness::EditorOnRom fresh;
        fresh.Start();
        fresh.editor.cmdDefault2_Click();
        // An unsaved edit makes the comparison stricter: after a cancel or a failure it must still
        // be there, which a reload would have undone.
        fresh.editor.SetOddsText(0, "5");
        const editor::EditorState before = fresh.editor.State();
        fresh.seams.fileDialog.answer = c.answer;
        fresh.seams.fileDialog.fail = c.fail;

        fresh.editor.cmdOpen_Click();

        EXPECT_EQ(fresh.seams.fileDialog.shows, 1);
        EXPECT_EQ(fresh.seams.beeper.beeps, 0);
        if (!c.answer) {
            // The whole state is compared, so even a new notice or announcement after a cancel
            // would fail.
            EXPECT_TRUE(fresh.editor.State() == before);
            continue;
        }
        EXPECT_EQ(fresh.editor.State().txtFile, *c.answer);
        // Shown at the offset in force; the preset stays as it was.
        EXPECT_EQ(fresh.editor.State().txtOffset, "62DBF");
        EXPECT_EQ(fresh.editor.State().Chapter, 2);
        EXPECT_EQ(harness::ShownOtherwise(fresh.editor.State(), harness::RecordAt(other, rom::kChapter2TableOffset)),
                  "");
    }
}

// `tools/dev.sh run` starts in the sample's folder on the relative default name; the menu
// starts the program in the home folder, and a file named on the command line is relative
// to wherever the terminal was.
TEST_F(EditorLogicTest, AnAcceptedRelativePathIsRememberedAsTheFileItNamed)
{
    std::filesystem::create_directory(folder.Path() / "sub");
    folder.Write("sub/rel.nes", image);
    const harness::ScopedCurrentPath inFolder(folder.Path());
    const struct {
        const char* typed;
        std::filesystem::path remembered;
        bool accepted;
    } cases[] = {
        {"rom.nes", std::filesystem::current_path() / "rom.nes", true},
        {"./sub/rel.nes", std::filesystem::current_path() / "sub" / "rel.nes", true},
        {"missing.nes", "missing.nes", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        std::filesystem::current_path(folder.Path());
        EditorLogic fresh = seams.NewEditor();
        fresh.SetStartPath(c.typed);
        fresh.Form_Load();
        ASSERT_EQ(fresh.State().cmdSaveEnabled, c.accepted);
        fresh.Form_Unload();
        EXPECT_EQ(fresh.State().txtFile, c.typed);
        EXPECT_EQ(harness::PathFromUtf8(StoredPath(seams.settings)), c.remembered);

        // A later start from another folder opens the same file.
        std::filesystem::current_path(folder.Path().root_path());
        EditorLogic later = seams.NewEditor();
        later.Form_Load();
        EXPECT_EQ(later.State().cmdSaveEnabled, c.accepted);
    }
}

#ifndef _WIN32
// A name that is not UTF-8, however it came (stored, from the dialog, by a drop), keeps its
// bytes: the box shows U+FFFD for the byte, and that text typed over and put back names the
// file again, while a text changed elsewhere names what it says. Save never reaches the file
// whose name differs in that byte, nor the one named with U+FFFD itself.
TEST_F(EditorLogicTest, APathThatIsNotUtf8KeepsItsBytesThroughTypingAndClosing)
{
    const std::string ff = folder.Write("bad\xFF.nes", image);
    const std::string fe = folder.Write("bad\xFE.nes", image);
    const std::string literal = folder.Write("bad\xEF\xBF\xBD.nes", image);
    const std::string shown = platform::ShownText(ff);
    ASSERT_EQ(shown, literal);
    ASSERT_EQ(platform::ShownText(fe), shown);
    enum class Way { Stored, Dialog, Drop };
    const std::int64_t odds = rom::kChapter5TableOffset + rom::kContenderCount;
    int saved = 100;
    for (const Way way : {Way::Stored, Way::Dialog, Way::Drop}) {
        for (const std::string& target : {ff, fe}) {
            SCOPED_TRACE(platform::PrintableText(target) + (way == Way::Stored   ? ", stored"
                                                            : way == Way::Dialog ? ", dialog"
                                                                                 : ", drop"));
            EditorLogic fresh = seams.NewEditor();
            StorePath(seams.settings, way == Way::Stored ? target : romPath);
            fresh.Form_Load();
            if (way == Way::Dialog) {
                seams.fileDialog.answer = target;
                fresh.cmdOpen_Click();
            }
            if (way == Way::Drop) fresh.SetPathText(target, editor::PathSource::Chosen);
            ASSERT_EQ(fresh.State().txtFile, target);

            fresh.SetPathText(shown + "x");
            EXPECT_EQ(fresh.State().txtFile, shown + "x");
            EXPECT_EQ(fresh.State().pathRejection,
                      platform::PrintableText(fresh.State().txtFile.substr(folder.Path().string().size() + 1)) +
                          " does not exist.");
            fresh.SetPathText(shown);
            EXPECT_EQ(fresh.State().txtFile, target);
            EXPECT_TRUE(fresh.State().cmdSaveEnabled);

            const auto before = std::make_pair(ReadWholeFile(ff == target ? fe : ff), ReadWholeFile(literal));
            fresh.SetOddsText(0, std::to_string(++saved));
            fresh.cmdSave_Click();
            EXPECT_EQ(ReadWholeFile(target).at(odds), saved);
            EXPECT_EQ(std::make_pair(ReadWholeFile(ff == target ? fe : ff), ReadWholeFile(literal)), before);

            fresh.Form_Unload();
            EXPECT_EQ(StoredPath(seams.settings), target);
        }
    }
    EXPECT_EQ(beeper.beeps, 0);
}
#endif

TEST_F(EditorLogicTest, ClosingStoresExactlyThePathText)
{
    Start(romPath);
    // The text names no file, so it is rejected, and it still has to survive closing and the next
    // start unchanged.
    logic.SetPathText(romPath + " half-typed");
    logic.Form_Unload();
    EXPECT_EQ(StoredPath(seams.settings), romPath + " half-typed");

    EditorLogic next = seams.NewEditor();
    next.Form_Load();
    EXPECT_EQ(next.State().txtFile, romPath + " half-typed");
}

TEST_F(EditorLogicTest, TheListenerHearsOnceAfterEachOperation)
{
    int notifications = 0;
    // Set before Start, so that the work of loading the form is counted too. Restoring the path,
    // checking it and applying the preset must reach the listener as one call.
    logic.SetStateListener([&] { ++notifications; });
    Start(romPath);
    EXPECT_EQ(notifications, 1);

    // The operations run in this order on one editor. The path is spoilt, repeated and restored,
    // which shows that setting the same text again does not notify.
    const struct {
        const char* what;
        std::function<void()> operation;
        int notifications;
    } operations[] = {
        {"path", [&] { logic.SetPathText(romPath + "x"); }, 1},
        {"same path again", [&] { logic.SetPathText(romPath + "x"); }, 0},
        {"path back", [&] { logic.SetPathText(romPath); }, 1},
        {"next", [&] { logic.cmdNext_Click(); }, 1},
        {"preset", [&] { logic.cmdDefault2_Click(); }, 1},
        {"offset", [&] { logic.SetOffsetText("10"); }, 1},
        {"odds", [&] { logic.SetOddsText(1, "5"); }, 1},
        {"pick", [&] { logic.SetContender(1, 5); }, 1},
        {"confirmed pick", [&] { logic.cmdMonster_Click(2); }, 1},
        {"reveal", [&] { logic.lblShow_Click(); }, 1},
        {"undo", [&] { logic.cmdUndo_Click(); }, 1},
    };
    for (const auto& op : operations) {
        // Reset before each operation, so that a surplus call counts against the operation that
        // made it.
        notifications = 0;
        op.operation();
        EXPECT_EQ(notifications, op.notifications) << op.what;
    }
}

// Every input that shows a record, and the reveal of the offset box, is told once; inputs
// that show nothing new are silent. The words begin with the place of what is shown.
TEST_F(EditorLogicTest, EachShownRecordAndTheRevealAreAnnouncedOnce)
{
    folder.Write("short.nes", std::vector<std::uint8_t>(1000, 1));
    Start(romPath);
    EXPECT_EQ(State().announcement.text.rfind("Chapter 5, match 1 of 26: ", 0), 0u) << State().announcement.text;

    const struct {
        const char* what;
        std::function<void()> input;
        const char* announced;  // the words' beginning; null for silence
    } inputs[] = {
        {"next", [&] { logic.cmdNext_Click(); }, "Chapter 5, match 2 of 26: "},
        {"previous", [&] { logic.cmdPrev_Click(); }, "Chapter 5, match 1 of 26: "},
        {"chapter 2", [&] { logic.cmdDefault2_Click(); }, "Chapter 2, match 1 of 20: "},
        {"undo", [&] { logic.cmdUndo_Click(); }, "Chapter 2, match 1 of 20: "},
        {"undo again", [&] { logic.cmdUndo_Click(); }, "Chapter 2, match 1 of 20: "},
        {"reveal", [&] { logic.lblShow_Click(); }, "Offset box shown: 62DBF"},
        {"typed offset", [&] { logic.SetOffsetText("23EA5"); }, nullptr},
        {"undo at the typed offset", [&] { logic.cmdUndo_Click(); }, "Record at offset 23EA5: "},
        {"odds", [&] { logic.SetOddsText(1, "5"); }, "Unsaved changes"},
        {"more odds", [&] { logic.SetOddsText(1, "50"); }, nullptr},
        {"pick", [&] { logic.SetContender(1, 5); }, nullptr},
        {"save", [&] { logic.cmdSave_Click(); }, "Saved the record at 23EA5."},
        {"rejected path", [&] { logic.SetPathText(folder.PathOf("missing.nes")); }, nullptr},
        {"accepted path", [&] { logic.SetPathText(romPath); }, "Record at offset 23EA5: "},
        {"chapter 5", [&] { logic.cmdDefault_Click(); }, "Chapter 5, match 1 of 26: "},
        {"failed load", [&] { logic.SetPathText(folder.PathOf("short.nes")), logic.cmdUndo_Click(); }, nullptr},
    };
    for (const auto& step : inputs) {
        const Announcement before = State().announcement;
        step.input();
        const Announcement& after = State().announcement;
        if (!step.announced) {
            EXPECT_EQ(after, before) << step.what;
            continue;
        }
        EXPECT_EQ(after.serial, before.serial + 1) << step.what;
        EXPECT_EQ(after.text.rfind(step.announced, 0), 0u) << step.what << ": " << after.text;
    }
}

// A save, and every key that can do nothing, says what happened or why nothing did.
TEST_F(EditorLogicTest, ASaveAndEveryKeyThatDoesNothingAreTold)
{
    const std::string missing = folder.PathOf("missing.nes");
    const struct {
        const char* what;
        std::function<void()> before;
        std::function<void()> input;
        std::string said;
    } cases[] = {
        {"a save", [] {}, [&] { logic.cmdSave_Click(); }, "Saved Chapter 5 match 1."},
        {"a save in Chapter 2", [&] { logic.cmdDefault2_Click(), logic.cmdNext_Click(); },
         [&] { logic.cmdSave_Click(); }, "Saved Chapter 2 match 2."},
        {"Previous at Chapter 5's first", [] {}, [&] { logic.PreviousKey(); }, "Chapter 5, match 1 is the first."},
        {"Previous at Chapter 2's first", [&] { logic.cmdDefault2_Click(); }, [&] { logic.PreviousKey(); },
         "Chapter 2, match 1 is the first."},
        {"Next at Chapter 5's last",
         [&] {
             for (int k = 1; k < rom::kChapter5RecordCount; ++k) logic.NextKey();
         },
         [&] { logic.NextKey(); }, "Chapter 5, match 26 is the last."},
        {"Next at Chapter 2's last",
         [&] {
             logic.cmdDefault2_Click();
             for (int k = 1; k < rom::kChapter2RecordCount; ++k) logic.NextKey();
         },
         [&] { logic.NextKey(); }, "Chapter 2, match 20 is the last."},
        {"Next on a missing path", [&] { logic.SetPathText(missing); }, [&] { logic.NextKey(); },
         "missing.nes does not exist."},
        {"Chapter 2 on a missing path", [&] { logic.SetPathText(missing); }, [&] { logic.cmdDefault2_Click(); },
         "Chapter 2: no record shown. missing.nes does not exist."},
        {"Ctrl+Z with no typing to undo", [] {}, [&] { logic.TypingUndoUnavailable(); },
         "Nothing to undo in this box."},
    };
    for (const auto& c : cases) {
        Start(romPath);
        c.before();
        const std::vector<std::uint8_t> file = ReadWholeFile(romPath);
        const std::int32_t recordNo = State().RecordNo;
        const Announcement before = State().announcement;
        c.input();
        EXPECT_EQ(State().announcement.text, c.said) << c.what;
        EXPECT_EQ(State().announcement.serial, before.serial + 1) << c.what;
        EXPECT_EQ(State().notice.text, "") << c.what;
        if (c.said.rfind("Saved", 0) != 0) {
            EXPECT_EQ(State().RecordNo, recordNo) << c.what;
            EXPECT_EQ(ReadWholeFile(romPath), file) << c.what;
        }
    }
    // The key that can step steps, as the button does.
    Start(romPath);
    logic.NextKey();
    EXPECT_EQ(State().announcement.text.rfind("Chapter 5, match 2 of 26: ", 0), 0u) << State().announcement.text;
}

// Edits becoming pending are said once, and a load that drops them says which record's
// changes it dropped; a load with nothing pending, and one after a save, say no more.
TEST_F(EditorLogicTest, PendingEditsAreSaidAndALoadSaysWhenItDropsThem)
{
    // The dropped record is named as briefly as the place allows: by match number when the load
    // stays in the same chapter, with the chapter when it changes, and by offset when the record
    // was not one of a table's. A null ending means that nothing may be reported as dropped.
    const struct {
        const char* what;
        std::function<void()> edit;
        std::function<void()> load;
        const char* ending;  // how the load's announcement ends
    } cases[] = {
        {"odds, then Next", [&] { logic.SetOddsText(0, "7"); }, [&] { logic.cmdNext_Click(); },
         "; unsaved changes to match 2 dropped"},
        {"a contender, then Previous", [&] { logic.SetContender(3, 9); }, [&] { logic.cmdPrev_Click(); },
         "; unsaved changes to match 2 dropped"},
        {"odds, then Undo", [&] { logic.SetOddsText(2, "1"); }, [&] { logic.cmdUndo_Click(); },
         "; unsaved changes to match 2 dropped"},
        {"odds, then Chapter 2", [&] { logic.SetOddsText(2, "1"); }, [&] { logic.cmdDefault2_Click(); },
         "; unsaved changes to Chapter 5 match 2 dropped"},
        {"odds at a typed offset, then Chapter 5",
         [&] {
             // The typed offset is loaded by Undo before the edit, so the pending change belongs
             // to the record at 23EA5 and not to match 2.
             logic.SetOffsetText("23EA5");
             logic.cmdUndo_Click();
             logic.SetOddsText(0, "1");
         },
         [&] { logic.cmdDefault_Click(); }, "; unsaved changes to the record at 23EA5 dropped"},
        {"odds saved, then Next",
         [&] {
             logic.SetOddsText(0, "7");
             // Saving clears the pending mark, so the Next that follows has nothing to drop.
             logic.cmdSave_Click();
         },
         [&] { logic.cmdNext_Click(); }, nullptr},
        {"odds typed back as they were, then Next",
         [&] {
             const std::string odds = State().txtOdds[0];
             logic.SetOddsText(0, "7");
             logic.SetOddsText(0, odds);
         },
         [&] { logic.cmdNext_Click(); }, nullptr},
    };
    for (const auto& c : cases) {
        // Starting again on the same path brings the editor back to Chapter 5, and one step goes
        // to match 2, the match that the endings name.
        Start(romPath);
        logic.cmdNext_Click();
        c.edit();
        // Checked before the load, which clears the mark; if the edit had not set it as expected,
        // the announcement after the load would tell nothing.
        ASSERT_EQ(State().modified, c.ending != nullptr) << c.what;
        c.load();
        const std::string& text = State().announcement.text;
        EXPECT_EQ(text.rfind("Chapter ", 0), 0u) << c.what << ": " << text;
        const std::string ending = c.ending ? c.ending : "";
        // Compares the tail of the text with the ending. An empty ending passes in any case, so
        // the search for "unsaved" below is what proves silence for the cases without one.
        const bool endsSo =
            text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
        EXPECT_TRUE(endsSo) << c.what << ": " << text;
        EXPECT_EQ(text.find("unsaved") == std::string::npos, c.ending == nullptr) << c.what << ": " << text;
        EXPECT_FALSE(State().modified) << c.what;
    }
}

}  // namespace
