// What the editor does when another program changes the ROM under it: Save refuses once to
// write over a record changed since it was shown, waits for and then gives up on another
// writer's lock, and the shown record is read again when the window becomes active with
// nothing pending.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "editor/editor_logic.h"
#include "harness/editor_on_rom.h"
#include "harness/records.h"
#include "harness/temp_folder.h"
#include "platform/native_file_system.h"
#include "platform/open_file.h"
#include "rom/casino_record.h"
#include "rom/rom_file.h"
#include "rom/rom_layout.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::int32_t kShown = rom::kChapter5TableOffset;
constexpr std::int32_t kNeighbour = kShown + rom::kRecordSize;
const char* const kChangedNotice =
    "Not saved: this match was changed in rom.nes since it was shown. Save again to overwrite it, or Undo to see "
    "the file's version.";

// What the user types into the shown record, and what another program writes.
const rom::CasinoRecord kTyped{{1, 2, 3, 4}, {5, 6, 7, 8}};
const rom::CasinoRecord kTheirs{{9, 9, 9, 9}, {99, 98, 97, 96}};
const rom::CasinoRecord kTheirsAgain{{7, 7, 7, 7}, {70, 71, 72, 73}};

class FileChangedTest : public ::testing::Test {
public:
    FileChangedTest() { rom.Start(); }

    void Type(const rom::CasinoRecord& record)
    {
        for (int k = 0; k < rom::kContenderCount; ++k) {
            logic.SetContender(k, record.monsterIds[k]);
            logic.SetOddsText(k, std::to_string(record.odds[k]));
        }
    }

    // Another program writes `record` at `offset` through a file system of its own.
    void TheyWrite(std::int32_t offset, const rom::CasinoRecord& record)
    {
        platform::NativeFileSystem theirs;
        rom::WriteRecord(theirs, rom.romPath, offset, record);
    }

    rom::CasinoRecord InFile(std::int32_t offset) const
    {
        return harness::RecordAt(harness::ReadWholeFile(rom.romPath), offset);
    }

    // Saves and returns the beeps it cost.
    int Save()
    {
        const int before = rom.seams.beeper.beeps;
        logic.cmdSave_Click();
        return rom.seams.beeper.beeps - before;
    }

    const editor::EditorState& State() const { return logic.State(); }

    harness::EditorOnRom rom;
    editor::EditorLogic& logic = rom.editor;
};

TEST_F(FileChangedTest, ASaveOverARecordChangedSinceItWasShownWritesOnlyTheSecondTime)
{
    const struct {
        const char* what;
        std::function<void(FileChangedTest&)> change;
    } changes[] = {
        {"written in place", [](FileChangedTest& t) { t.TheyWrite(kShown, kTheirs); }},
        {"replaced by a file of other content",
         [](FileChangedTest& t) {
             auto image = t.rom.image;
             const rom::RecordBytes bytes = kTheirs.ToBytes();
             std::copy(bytes.begin(), bytes.end(), image.begin() + kShown);
             t.rom.folder.Write("new.nes", image);
             fs::rename(t.rom.folder.Path() / "new.nes", t.rom.folder.Path() / "rom.nes");
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        rom.folder.Write("rom.nes", rom.image);
        logic.cmdUndo_Click();
        Type(kTyped);
        c.change(*this);

        const editor::EditorState before = State();
        EXPECT_EQ(Save(), 1);
        EXPECT_EQ(State().notice.text, kChangedNotice);
        EXPECT_EQ(State().notice.anchor, editor::NoticeAnchor::cmdSave);
        EXPECT_EQ(InFile(kShown), kTheirs);
        editor::EditorState expected = before;
        expected.notice = State().notice;
        EXPECT_EQ(State(), expected) << "the edits stay, still pending";

        EXPECT_EQ(Save(), 0);
        EXPECT_EQ(InFile(kShown), kTyped);
        EXPECT_FALSE(State().modified);
        EXPECT_EQ(Save(), 0) << "a record the editor wrote itself is no change of another's";
    }
}

// Each Save compares with what the user was last told the file holds: the version another
// program wrote after a refused Save is refused again.
TEST_F(FileChangedTest, AChangeAfterARefusedSaveIsRefusedAgain)
{
    Type(kTyped);
    TheyWrite(kShown, kTheirs);
    EXPECT_EQ(Save(), 1);
    TheyWrite(kShown, kTheirsAgain);
    EXPECT_EQ(Save(), 1);
    EXPECT_EQ(State().notice.text, kChangedNotice);
    EXPECT_EQ(InFile(kShown), kTheirsAgain);
    EXPECT_EQ(Save(), 0);
    EXPECT_EQ(InFile(kShown), kTyped);
}

TEST_F(FileChangedTest, UndoAfterARefusedSaveShowsTheFilesVersionAndTheNextSaveWrites)
{
    Type(kTyped);
    TheyWrite(kShown, kTheirs);
    EXPECT_EQ(Save(), 1);
    logic.cmdUndo_Click();
    EXPECT_EQ(harness::ShownOtherwise(State(), kTheirs), "");
    Type(kTyped);
    EXPECT_EQ(Save(), 0);
    EXPECT_EQ(InFile(kShown), kTyped);
}

// The guard is about the record shown and where it came from: nothing else stops a save.
TEST_F(FileChangedTest, ChangesElsewhereAndSavesElsewhereAreNotStopped)
{
    const struct {
        const char* what;
        std::function<void(FileChangedTest&)> before;
        std::int32_t savedAt;
    } cases[] = {
        {"another record changed", [](FileChangedTest& t) { t.TheyWrite(kNeighbour, kTheirs); }, kShown},
        {"the shown record rewritten with the same bytes",
         [](FileChangedTest& t) { t.TheyWrite(kShown, t.InFile(kShown)); }, kShown},
        // A typed offset makes Save copy the shown record there, over whatever it holds.
        {"a save at a typed offset",
         [](FileChangedTest& t) {
             t.TheyWrite(kShown, kTheirs);
             t.TheyWrite(kNeighbour, kTheirsAgain);
             t.logic.SetOffsetText("23EAC");
         },
         kNeighbour},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rom.folder.Write("rom.nes", rom.image);
        logic.cmdDefault_Click();
        Type(kTyped);
        c.before(*this);
        const auto image = harness::ReadWholeFile(rom.romPath);
        EXPECT_EQ(Save(), 0) << State().notice.text;
        auto expected = image;
        const rom::RecordBytes bytes = kTyped.ToBytes();
        std::copy(bytes.begin(), bytes.end(), expected.begin() + c.savedAt);
        EXPECT_EQ(harness::ReadWholeFile(rom.romPath), expected);
    }
}

// Another writer holding the lock that writers share (an import) makes Save wait the stated
// time and then give up, writing nothing; one that lets go within the wait does not.
TEST_F(FileChangedTest, SaveWaitsForAnotherWritersLockAndThenSaysTheFileIsBeingChanged)
{
    platform::NativeFileSystem theirs;
    auto holder = platform::OpenFile::OpenExisting(theirs, rom.romPath, platform::FileAccess::ReadWrite);
    ASSERT_TRUE(holder);
    holder->Lock(0ms);
    Type(kTyped);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Save(), 1);
    const auto waited = std::chrono::steady_clock::now() - start;
    // The wait the documentation promises, whatever the constant says.
    EXPECT_GE(waited, 2s);
    EXPECT_LT(waited, 2s + 5s);
    EXPECT_EQ(State().notice.text, "Not saved: rom.nes is being changed by another program.");
    EXPECT_EQ(harness::ReadWholeFile(rom.romPath), rom.image);
    EXPECT_TRUE(State().modified);

    std::thread release([&] {
        std::this_thread::sleep_for(500ms);
        holder->Close();
    });
    EXPECT_EQ(Save(), 0) << State().notice.text;
    release.join();
    EXPECT_EQ(InFile(kShown), kTyped);
}

// With nothing pending, the window's return to the front shows what the file holds now and
// tells screen readers; a file unchanged there, pending edits, a rejected path and a file
// that cannot be read leave everything as it was, silently.
TEST_F(FileChangedTest, ActivationReadsTheShownRecordAgainWhereNothingIsPending)
{
    int notifications = 0;
    logic.SetStateListener([&] { ++notifications; });
    const struct {
        const char* what;
        std::function<void(FileChangedTest&)> meanwhile;
        bool showsTheirs;
    } cases[] = {
        {"the shown record changed", [](FileChangedTest& t) { t.TheyWrite(kShown, kTheirs); }, true},
        {"nothing changed", [](FileChangedTest&) {}, false},
        {"another record changed", [](FileChangedTest& t) { t.TheyWrite(kNeighbour, kTheirs); }, false},
        {"edits pending",
         [](FileChangedTest& t) {
             t.logic.SetOddsText(2, "77");
             t.TheyWrite(kShown, kTheirs);
         },
         false},
        {"the path rejected",
         [](FileChangedTest& t) {
             t.TheyWrite(kShown, kTheirs);
             t.logic.SetPathText(t.rom.folder.PathOf("missing.nes"));
         },
         false},
        {"the file gone", [](FileChangedTest& t) { fs::remove(t.rom.romPath); }, false},
        {"the file cut short of the record", [](FileChangedTest& t) { fs::resize_file(t.rom.romPath, kShown + 4); },
         false},
        // Every record still lies inside, but the file is no ROM any more.
        {"the shown record changed and the file cut by one byte",
         [](FileChangedTest& t) {
             t.TheyWrite(kShown, kTheirs);
             fs::resize_file(t.rom.romPath, rom::kMinimumRomLength - 1);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rom.folder.Write("rom.nes", rom.image);
        logic.SetPathText(rom.romPath);
        logic.cmdDefault_Click();
        c.meanwhile(*this);
        const editor::EditorState before = State();
        const int beeps = rom.seams.beeper.beeps;
        notifications = 0;

        logic.Form_Activate();

        EXPECT_EQ(rom.seams.beeper.beeps, beeps);
        if (!c.showsTheirs) {
            EXPECT_EQ(State(), before);
            EXPECT_EQ(notifications, 0);
            continue;
        }
        EXPECT_EQ(notifications, 1);
        EXPECT_EQ(harness::ShownOtherwise(State(), kTheirs), "");
        EXPECT_FALSE(State().modified);
        EXPECT_EQ(State().announcement.serial, before.announcement.serial + 1);
        EXPECT_EQ(State().announcement.text.rfind("Chapter 5, match 1 of 26: ", 0), 0u) << State().announcement.text;
        EXPECT_EQ(State().txtOffset, before.txtOffset);
        // What it shows now is what a Save compares with.
        Type(kTyped);
        EXPECT_EQ(Save(), 0) << State().notice.text;
    }
}

}  // namespace
