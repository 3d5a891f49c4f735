// The notice of a failed load or save: what it says, which control it stands beside, that
// each failure makes a new one, that the next input takes it away, and that what ends
// silently stays silent.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "editor/editor_logic.h"
#include "editor/failure_notice.h"
#include "harness/editor_on_rom.h"
#include "harness/faulty_file_system.h"
#include "harness/records.h"
#include "harness/temp_folder.h"
#include "rom/casino_record.h"
#include "rom/ines_header.h"
#include "rom/record_texts.h"
#include "rom/rom_layout.h"

namespace {

using editor::EditorLogic;
using editor::NoticeAnchor;

// Puts one started-on-demand editor over a temporary ROM and a file system that can be told to
// fail. Most tests drive `logic` as the window would and read the outcome from its state; those
// needing an untouched editor for each case take one from NewEditor, which shares the same
// settings, file system and beeper.
class FailureNoticeTest : public ::testing::Test {
protected:
    void Start(const std::string& path) { rom.Start(path); }

    // Another editor on the same seams and file system, not started yet.
    EditorLogic NewEditor() { return rom.seams.NewEditor(rom.files, rom.settings); }

    // Returns a reference into the editor's state, so it follows later input. A test that compares
    // two notices has to copy the first, as `failed` does below.
    const editor::Notice& Notice() const { return logic.State().notice; }

    // Reads the record from the disk rather than from the editor, so it shows what a save really
    // left there. The file at romPath must reach at least kRecordSize bytes beyond the table's
    // offset, or the range runs past the bytes read.
    std::vector<std::uint8_t> RecordInFile() const
    {
        const auto bytes = harness::ReadWholeFile(romPath);
        const auto at = bytes.begin() + rom::kChapter5TableOffset;
        return {at, at + rom::kRecordSize};
    }

    // Declared before `rom`, which is given its address: members are built in order of declaration
    // and destroyed in reverse, so the file system outlives the editor using it.
    harness::FaultyFileSystem files;
    harness::EditorOnRom rom{harness::EditorOptions{.files = &files}};
    // This and the references after it are other names for the members of `rom`, so they must come
    // after it. Assigning to romPath or resizing image changes the harness's own copy.
    harness::TempFolder& folder = rom.folder;
    std::vector<std::uint8_t>& image = rom.image;
    std::string& romPath = rom.romPath;
    platform::SettingsStore& settings = rom.settings;
    harness::CountingBeeper& beeper = rom.seams.beeper;
    EditorLogic& logic = rom.editor;
};

TEST_F(FailureNoticeTest, EachFailureSaysWhatDidNotHappenAndWhyBesideTheControlUsed)
{
    // One failing action and the notice it must leave. `act` gets the second ROM's path as an
    // argument because only the case that types a path needs it.
    struct Case {
        const char* name;
        std::function<void(EditorLogic&, const std::string& otherRom)> act;
        const char* text;
        NoticeAnchor anchor;
    };
    const std::vector<Case> cases = {
        {"odds out of range in the second box",
         [](EditorLogic& logic, const std::string&) {
             // Boxes are counted from 0 in the calls and from 1 in the notice, so index 1 is
             // reported as odds 2. 256 is the first whole number above the range.
             logic.SetOddsText(1, "256");
             logic.cmdSave_Click();
         },
         "Not saved: odds 2 must be a whole number from 0 to 255.", NoticeAnchor::cmdSave},
        {"negative odds in the first box",
         [](EditorLogic& logic, const std::string&) {
             // Boxes 0 and 3 are both out of range; the notice names only the first of them, odds
             // 1.
             logic.SetOddsText(0, "-1");
             logic.SetOddsText(3, "300");
             logic.cmdSave_Click();
         },
         "Not saved: odds 1 must be a whole number from 0 to 255.", NoticeAnchor::cmdSave},
        {"odds beyond 32 bits in the last box",
         [](EditorLogic& logic, const std::string&) {
             // Nine hexadecimal F digits make a 36-bit number. It gets the same range message as
             // 256, so an overflow while reading the text must not surface as a different failure.
             logic.SetOddsText(3, "&HFFFFFFFFF");
             logic.cmdSave_Click();
         },
         "Not saved: odds 4 must be a whole number from 0 to 255.", NoticeAnchor::cmdSave},
        {"an offset beyond 32 bits at Save",
         [](EditorLogic& logic, const std::string&) {
             // Offsets are hexadecimal: 80000000 is one more than 7FFFFFFF, the largest signed
             // 32-bit value. The same text is used at Undo in the next case, where only the
             // opening words and the anchor differ.
             logic.SetOffsetText("80000000");
             logic.cmdSave_Click();
         },
         "Not saved: the offset 80000000 is too large: the largest is 7FFFFFFF.", NoticeAnchor::cmdSave},
        {"an offset beyond 32 bits at Undo",
         [](EditorLogic& logic, const std::string&) {
             logic.SetOffsetText("80000000");
             logic.cmdUndo_Click();
         },
         "Not loaded: the offset 80000000 is too large: the largest is 7FFFFFFF.", NoticeAnchor::cmdUndo},
        {"a record running past the end at Undo",
         [](EditorLogic& logic, const std::string&) {
             // The file ends at 80000 and a record takes 8 bytes, so one at 7FFFC would end at
             // 80004, four bytes too far.
             logic.SetOffsetText("7FFFC");
             logic.cmdUndo_Click();
         },
         "Not loaded: the record at 7FFFC runs past the end of the file (524,288 bytes).", NoticeAnchor::cmdUndo},
        {"Next onto a record past the end",
         [](EditorLogic& logic, const std::string&) {
             // A record at 7FFF8 ends exactly at 80000 and would still fit. Next adds 8 to the
             // offset in the box, and the notice gives the offset it tried to reach, 80000, not
             // the one typed.
             logic.SetOffsetText("7FFF8");
             logic.cmdNext_Click();
         },
         "Not loaded: the record at 80000 runs past the end of the file (524,288 bytes).", NoticeAnchor::cmdNext},
        {"Previous below offset zero",
         [](EditorLogic& logic, const std::string&) {
             // Previous goes back 8 bytes, and 4 - 8 is negative. The notice therefore quotes the
             // offset it started from, as there is no target to name.
             logic.SetOffsetText("4");
             logic.cmdPrev_Click();
         },
         "Not loaded: there is no record before offset 4.", NoticeAnchor::cmdPrev},
        {"a path typed onto another ROM while the offset lies past its end",
         [](EditorLogic& logic, const std::string& otherRom) {
             // Typing the offset loads nothing by itself. The path that follows triggers the load,
             // at the offset then in the box, so the notice stands beside the path box.
             logic.SetOffsetText("7FFFD");
             logic.SetPathText(otherRom);
         },
         "Not loaded: the record at 7FFFD runs past the end of the file (524,288 bytes).", NoticeAnchor::txtFile},
    };
    // The same bytes under another name, so the path is acceptable and only the offset can make
    // that case fail.
    const std::string otherRom = folder.Write("other.nes", image);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new editor for each case keeps typed texts and notices of one case out of the next.
        // The path has to be stored before Form_Load, which picks it up.
        EditorLogic fresh{NewEditor()};
        harness::StorePath(settings, romPath);
        fresh.Form_Load();
        ASSERT_EQ(fresh.State().notice.text, "");
        // The beeper is shared by the editors of all cases and never reset, so each case compares
        // against its own starting count.
        const int beeps = beeper.beeps;
        c.act(fresh, otherRom);
        EXPECT_EQ(fresh.State().notice.text, c.text);
        EXPECT_EQ(fresh.State().notice.anchor, c.anchor);
        EXPECT_EQ(beeper.beeps, beeps + 1);
    }
    // No failed action, the refused saves included, may have changed a byte of the ROM.
    EXPECT_EQ(harness::ReadWholeFile(romPath), image);
}

// The rejection is the true reason, and the last word: the start-up's preset reads nothing
// of the rejected file, so no failure of its own replaces it, and a later preset says nothing.
TEST_F(FailureNoticeTest, AStartUpOnAShortFileToldOnlyWhyItIsRejectedBesideThePath)
{
    image.resize(1000);
    romPath = folder.Write("short.nes", image);
    Start(romPath);
    EXPECT_EQ(Notice().text, "short.nes is too short for a Dragon Warrior 4 ROM: 1,000 bytes, at least 524,288.");
    EXPECT_EQ(Notice().anchor, NoticeAnchor::txtFile);

    // The preset counts as the next input and so removes the start-up's notice. An empty text
    // afterwards shows that it put no failure of its own in its place.
    logic.cmdDefault2_Click();
    EXPECT_EQ(Notice().text, "");
    EXPECT_EQ(beeper.beeps, 0);
}

// A file long enough but without the game's iNES header is taken, with a notice beside the
// path box and no alert sound, at start-up or typed; the user goes on working in it.
TEST_F(FailureNoticeTest, AnAcceptedFileWithoutTheGamesHeaderIsNoticed)
{
    // Dropping the header moves the rest forward and shortens the file; filling the end with 0xFF
    // restores the length, so the file is not rejected as too short before its header is judged.
    std::vector<std::uint8_t> headerless(image.begin() + rom::kInesHeaderSize, image.end());
    headerless.resize(image.size(), 0xFF);
    // 600,000 bytes is above the 524,288 minimum, so length is no reason to reject this file
    // either.
    std::vector<std::uint8_t> random(600000);
    // A fixed seed gives the same bytes in each run. The unsigned arithmetic wraps by definition,
    // and bits 16 to 23 become the byte: the first state is 1103527590, which gives 198 (0xC6),
    // not the N that opens an iNES header.
    std::uint32_t state = 1;
    for (auto& byte : random) byte = static_cast<std::uint8_t>((state = state * 1103515245u + 12345u) >> 16);
    std::vector<std::uint8_t> mapper4 = image;
    // The high four bits of header byte 6 are the low four bits of the mapper number, so 0x40
    // turns the sample's mapper 1 into 4 while the rest of the header stays valid.
    mapper4[6] = 0x40;
    const std::string doesNotLook = " does not look like a Dragon Warrior 4 ROM with its header: it ";
    const std::string warning = ". A save may write where the game does not read.";
    const struct {
        const char* name;
        const std::vector<std::uint8_t>& bytes;
        std::string file;
        std::string notice;
    } cases[] = {
        {"the sample", image, "sample.nes", ""},
        {"a dump without its header", headerless, "headerless.nes",
         "headerless.nes" + doesNotLook + "has no iNES header" + warning},
        {"600 kB of random bytes", random, "random.nes", "random.nes" + doesNotLook + "has no iNES header" + warning},
        {"another mapper", mapper4, "mapper4.nes",
         "mapper4.nes" + doesNotLook + "has an iNES header for mapper 4, not 1" + warning},
    };
    for (const auto& c : cases) {
        const std::string path = folder.Write(c.file, c.bytes);
        // Each file is tried both ways: as the remembered path at start-up, and typed into an
        // editor that already started on the good ROM.
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (typed ? ", typed" : ", at start-up"));
            EditorLogic fresh{NewEditor()};
            harness::StorePath(settings, typed ? romPath : path);
            fresh.Form_Load();
            // Taken after start-up and before typing, so in the typed run the difference comes
            // from the typed path alone.
            const std::uint32_t serial = fresh.State().notice.serial;
            if (typed) fresh.SetPathText(path);
            EXPECT_EQ(fresh.State().notice.text, c.notice);
            EXPECT_EQ(fresh.State().notice.anchor, NoticeAnchor::txtFile);
            // Once, though start-up checks the path twice.
            if (!c.notice.empty()) {
                // At start-up the serial must be exactly 1, the first notice of this editor.
                // Typed, it must be one more than before; a notice raised twice for one path would
                // make it two more.
                EXPECT_EQ(fresh.State().notice.serial, typed ? serial + 1 : 1u);
            }
            // A notice here does not mean a rejection: the path counts as taken, and the record
            // shown must be whatever bytes lie at the table's offset in this very file.
            EXPECT_EQ(fresh.State().pathRejection, "");
            EXPECT_EQ(harness::ShownOtherwise(
                          fresh.State(), harness::RecordAt(harness::ReadWholeFile(path), rom::kChapter5TableOffset)),
                      "");

            fresh.SetOddsText(0, "77");
            fresh.cmdSave_Click();
            EXPECT_EQ(fresh.State().notice.text, "");
            // The four contenders' IDs come first in a record and the odds follow, so the first
            // odds byte is kContenderCount bytes in. Reading it back shows that Save works in a
            // file that was noticed.
            EXPECT_EQ(harness::ReadWholeFile(path)[rom::kChapter5TableOffset + rom::kContenderCount], 77);
            // The count runs over all files and both ways of opening them, so it must still be 0
            // after each.
            EXPECT_EQ(beeper.beeps, 0);
        }
    }
}

TEST_F(FailureNoticeTest, EveryFailureIsANewNoticeAndTheNextInputTakesItAway)
{
    Start(romPath);
    logic.SetOffsetText("7FFFC");
    // Taken after the offset is typed, so only the Undo that follows can account for a new serial.
    const std::uint32_t first = Notice().serial;
    logic.cmdUndo_Click();
    // A copy, because the reference from Notice() would show the second failure once that has
    // happened.
    const editor::Notice failed = Notice();
    EXPECT_NE(failed.serial, first);
    // The failed load put the shown record's offset back.
    logic.SetOffsetText("7FFFC");
    logic.cmdUndo_Click();
    EXPECT_EQ(Notice().text, failed.text);
    EXPECT_NE(Notice().serial, failed.serial) << "the same failure again must be announced again";

    // The inputs that must clear a notice. The typed path is a missing file, so this also shows
    // that a typed rejection puts up no notice of its own.
    const std::vector<std::pair<const char*, std::function<void()>>> inputs = {
        {"odds", [&] { logic.SetOddsText(0, "7"); }},        {"offset", [&] { logic.SetOffsetText("7FFFC"); }},
        {"pick", [&] { logic.SetContender(0, 3); }},         {"reveal", [&] { logic.lblShow_Click(); }},
        {"path", [&] { logic.SetPathText(romPath + "x"); }}, {"successful preset", [&] { logic.cmdDefault_Click(); }},
    };
    for (const auto& [name, input] : inputs) {
        // Each round needs a fresh failure to clear. The path is restored first because the path
        // input leaves the editor on a missing file, where Undo would end silently and the
        // assertion below would fail.
        logic.SetPathText(romPath);
        logic.SetOffsetText("7FFFC");
        logic.cmdUndo_Click();
        ASSERT_NE(Notice().text, "") << name;
        const std::uint32_t serial = Notice().serial;
        input();
        EXPECT_EQ(Notice().text, "") << name;
        // Clearing empties the text but keeps the serial. A changed serial means a new notice to
        // announce, and taking one away is not that.
        EXPECT_EQ(Notice().serial, serial) << name;
    }
}

// A path chosen whole that is not taken says why in a notice beside the path box, without
// the alert sound of a failed load or save; a typed one says it only after a typing pause,
// once for each text. While it stays rejected, the state holds the reason for the path box.
TEST_F(FailureNoticeTest, ARejectedPathSaysWhy)
{
    // One byte below the minimum, to pin the limit itself: 524,287 bytes are refused where 524,288
    // are enough.
    const std::string shortPath = folder.Write("DW4Hack.nes", std::vector<std::uint8_t>(rom::kMinimumRomLength - 1));
    const std::string emptyPath = folder.Write("empty.nes", {});
    const std::string missing = folder.PathOf("missing.nes");
    const std::string fifo = folder.PathOf("pipe.nes");
#ifndef _WIN32
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here. The path
    // has to be rejected by its kind, or the test would hang instead of failing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
#endif
    const std::string tooShort =
        "DW4Hack.nes is too short for a Dragon Warrior 4 ROM: 524,287 bytes, at least 524,288.";
    struct Case {
        const char* name;
        std::function<void(EditorLogic&, const std::string& path)> choose;
        std::string path;
        std::string reason;
    };
    // The helpers from here on are the ways a path can arrive whole. Each ends with the editor
    // having judged the path, so the loop can check the same outcome for all of them.
    const auto remembered = [&](EditorLogic& l, const std::string& path) {
        harness::StorePath(settings, path);
        l.Form_Load();
    };
    // The start path must be set before Form_Load. The reason expected is that of the named path,
    // whatever path an earlier case left in the shared settings.
    const auto named = [&](EditorLogic& l, const std::string& path) {
        l.SetStartPath(path);
        l.Form_Load();
    };
    // Starts on the good ROM first, so the rejection has to replace a working file. The dialog's
    // answer must be in place before the click that asks for it.
    const auto browsed = [&](EditorLogic& l, const std::string& path) {
        remembered(l, romPath);
        rom.seams.fileDialog.answer = path;
        l.cmdOpen_Click();
    };
    const auto dropped = [&](EditorLogic& l, const std::string& path) {
        remembered(l, romPath);
        // PathSource::Chosen is what sets this apart from typing: the same call without it shows
        // no notice for a rejected path, as the second half of the test checks.
        l.SetPathText(path, editor::PathSource::Chosen);
    };
    const Case cases[] = {
        {"a remembered missing file", remembered, missing, "missing.nes does not exist."},
        {"a remembered file one byte short", remembered, shortPath, tooShort},
        {"a missing file named on the command line", named, missing, "missing.nes does not exist."},
        {"an empty file named on the command line", named, emptyPath,
         "empty.nes is too short for a Dragon Warrior 4 ROM: 0 bytes, at least 524,288."},
        {"a folder named on the command line", named, folder.Path().string(),
         folder.Path().filename().string() + " cannot be read: it is a folder."},
        // With nothing after the last separator, the whole text is the name the user knows.
        {"a folder named with a separator at its end", named, folder.Path().string() + "/",
         folder.Path().string() + "/ cannot be read: it is a folder."},
#ifndef _WIN32
        {"a FIFO named on the command line", named, fifo, "pipe.nes cannot be read: it is a FIFO (a named pipe)."},
#endif
        {"a short file from the file dialog", browsed, shortPath, tooShort},
        {"a missing file dropped", dropped, missing, "missing.nes does not exist."},
    };
    for (const Case& c : cases) {
        EditorLogic fresh{NewEditor()};
        const int beeps = beeper.beeps;
        c.choose(fresh, c.path);
        // The reason is held twice: pathRejection lasts as long as the path stays rejected, while
        // the notice goes at the next input.
        EXPECT_EQ(fresh.State().pathRejection, c.reason) << c.name;
        EXPECT_EQ(fresh.State().notice.text, c.reason) << c.name;
        EXPECT_EQ(fresh.State().notice.anchor, NoticeAnchor::txtFile) << c.name;
        EXPECT_FALSE(fresh.State().cmdSaveEnabled) << c.name;
        EXPECT_EQ(beeper.beeps, beeps) << c.name;
    }

    const int beeps = beeper.beeps;
    Start(romPath);
    EXPECT_EQ(logic.State().pathRejection, "");
    // The baseline for the typed part. Later serials are counted from it, because start-up may
    // already have announced something.
    const editor::Announcement start = logic.State().announcement;
    // Typed, a character at a time: no notice, and nothing said at any key.
    for (const std::string& typed : {romPath + "x", romPath + "xy"}) {
        logic.SetPathText(typed);
        EXPECT_EQ(Notice().text, "") << typed;
        EXPECT_EQ(logic.State().announcement, start) << typed;
    }
    // The rejection is known at once after each key; only saying it waits for the pause.
    EXPECT_EQ(logic.State().pathRejection, "rom.nesxy does not exist.");
    logic.txtFile_TypingPaused();
    EXPECT_EQ(logic.State().announcement.text, "rom.nesxy does not exist.");
    // Two rejected texts were typed but one pause passed, so the serial rises by one and the text
    // is that of the last.
    EXPECT_EQ(logic.State().announcement.serial, start.serial + 1);
    EXPECT_EQ(Notice().text, "");
    // A second pause on the same text says nothing more; a new text is said at its pause.
    logic.txtFile_TypingPaused();
    EXPECT_EQ(logic.State().announcement.serial, start.serial + 1);
    logic.SetPathText(shortPath);
    EXPECT_EQ(logic.State().announcement.serial, start.serial + 1);
    logic.txtFile_TypingPaused();
    EXPECT_EQ(logic.State().announcement.text, tooShort);
    EXPECT_EQ(logic.State().announcement.serial, start.serial + 2);
    // Taken again: nothing to say at a pause, the record's own announcement aside.
    logic.SetPathText(romPath);
    EXPECT_EQ(logic.State().pathRejection, "");
    // Taken after the good path is typed, since accepting it may announce the record. What follows
    // then tests the pause alone.
    const editor::Announcement accepted = logic.State().announcement;
    logic.txtFile_TypingPaused();
    EXPECT_EQ(logic.State().announcement, accepted);
    EXPECT_EQ(beeper.beeps, beeps);
}

TEST_F(FailureNoticeTest, WhatEndsSilentlyShowsNothing)
{
    // After the start-up's own word on a rejected path, the presets and Undo on it are silent.
    const std::string empty = folder.Write("empty.nes", {});
    for (const std::string& path : {folder.PathOf("missing.nes"), empty}) {
        EditorLogic fresh{NewEditor()};
        harness::StorePath(settings, path);
        fresh.Form_Load();
        // Start-up itself raises a notice for the rejected path, so the serial is read after it.
        // An unchanged serial also rules out a notice that was raised and cleared again between
        // the clicks.
        const std::uint32_t serial = fresh.State().notice.serial;
        fresh.cmdDefault2_Click();
        fresh.cmdUndo_Click();
        EXPECT_EQ(fresh.State().notice.text, "") << path;
        EXPECT_EQ(fresh.State().notice.serial, serial) << path;
    }
    Start(romPath);
    logic.cmdNext_Click();
    // Odds with a fraction are not a failure: the text is turned into a whole number within range,
    // and Save goes through without a word.
    logic.SetOddsText(0, "2.5");
    logic.cmdSave_Click();
    EXPECT_EQ(Notice().text, "");
    // Serial 0 means that this editor has not made a single notice since it was created.
    EXPECT_EQ(Notice().serial, 0u);
    EXPECT_EQ(beeper.beeps, 0);
}

// The file system's faults during Save each end in the failure reaction, with the record
// put back wherever the handle still allowed it.
TEST_F(FailureNoticeTest, ASaveThatTheFileSystemFailsIsReportedAndPutBack)
{
    // One fault and its outcome. newRecordStays is true where the failure comes too late for the
    // old bytes to be written back.
    struct Case {
        const char* name;
        std::function<void(harness::FaultyFileSystem&)> fault;
        const char* text;
        bool newRecordStays;
    };
    // In the first three cases the file is still open when the fault shows, so the old record can
    // be restored. A failing close comes after the new bytes were written and leaves no handle to
    // restore them with.
    const std::vector<Case> cases = {
        {"a short write", [](auto& fs) { fs.writeLimit = 3; },
         "Not saved: rom.nes cannot be written: the file took only 3 of 8 bytes.", false},
        {"a write failing with ENOSPC", [](auto& fs) { fs.firstWriteError = ENOSPC; },
         "Not saved: rom.nes cannot be written: No space left on device.", false},
        {"a flush failing with EIO", [](auto& fs) { fs.flushError = EIO; },
         "Not saved: rom.nes cannot be written: Input/output error.", false},
        {"a failing close", [](auto& fs) { fs.closeError = EIO; },
         "Not saved: rom.nes cannot be written: Input/output error.", true},
    };
    Start(romPath);
    const std::vector<std::uint8_t> original = RecordInFile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the file back to its first contents, so that a record left by one case cannot pass
        // for the result of the next.
        folder.Write("rom.nes", image);
        // Assigning a new object clears the previous case's faults in place. The editor keeps
        // pointing at this same member, so it must not be replaced by another one.
        files = harness::FaultyFileSystem{};
        c.fault(files);
        logic.SetOddsText(0, "201");
        const int beeps = beeper.beeps;
        logic.cmdSave_Click();
        EXPECT_EQ(beeper.beeps, beeps + 1);
        EXPECT_EQ(Notice().text, c.text);
        EXPECT_EQ(Notice().anchor, NoticeAnchor::cmdSave);
        std::vector<std::uint8_t> expected = original;
        // Odds 1 is byte 4 of the record, after the four IDs; the other seven bytes must be as
        // they were.
        if (c.newRecordStays) expected[rom::kContenderCount] = 201;
        EXPECT_EQ(RecordInFile(), expected);
    }
}

TEST_F(FailureNoticeTest, AFileNameIsShownWithItsInvisibleAndControlCharactersEscaped)
{
    // Through the window's own flow: a name with a zero-width and a no-break space.
    const std::string hidden = folder.Write("rom\xE2\x80\x8B\xC2\xA0.nes", image);
    // The bytes E2 80 8B are U+200B in UTF-8 and C2 A0 is U+00A0, so the notice must escape
    // decoded characters and not single bytes. The failing flush merely serves to get the name
    // into a notice.
    Start(hidden);
    files.flushError = EIO;
    logic.SetOddsText(0, "201");
    logic.cmdSave_Click();
    EXPECT_EQ(Notice().text, "Not saved: rom\\u200B\\u00A0.nes cannot be written: Input/output error.");

    // Names no Windows folder takes, and an offset text with control characters.
    const platform::PlatformError missing(platform::FailureReason::NotFound, "No such file or directory");
    // Control characters become \x and two hexadecimal digits, and the folder part of the path is
    // dropped. In the next check, \x0Ab reads as the escape \x0A followed by the name's own letter
    // b.
    EXPECT_EQ(editor::NoticeText(editor::Attempt::Load, "dir/\x1B]0;x\x07rom.nes", missing),
              "Not loaded: \\x1B]0;x\\x07rom.nes no longer exists.");
    EXPECT_EQ(editor::NoticeText(editor::Attempt::Save, "a\nb.nes", missing),
              "Not saved: a\\x0Ab.nes no longer exists.");
    // The second argument is the text as typed, which the notice quotes with the same escaping;
    // the file name passed to NoticeText does not appear.
    const auto badOffset = platform::PlatformError::BadOffset("offset beyond 7FFFFFFF", "1\x1B[2J");
    EXPECT_EQ(editor::NoticeText(editor::Attempt::Load, "rom.nes", badOffset),
              "Not loaded: the offset 1\\x1B[2J is too large: the largest is 7FFFFFFF.");
}

// The words come from what the failure carries, not from how far the reading got: a
// contender's ID that fails before its odds are read names no odds box, and the box named
// is the first whose odds text fails.
TEST(FailureNoticeWords, NameTheOddsBoxOnlyWhenItsTextFailed)
{
    using Ids = std::array<std::int32_t, rom::kContenderCount>;
    using Odds = std::array<std::string, rom::kContenderCount>;
    // Texts for a whole record and the failure they must cause. `box` counts from 0 and is empty
    // when an ID failed; `text` is null in those cases.
    struct Case {
        const char* name;
        Ids ids;
        Odds odds;
        platform::FailureReason reason;
        std::optional<int> box;
        // The whole notice where the odds failed; where an ID did, it must name no odds.
        const char* text;
    };
    const Odds good{"1", "2", "3", "4"};
    // The IDs 300 and -1 do not fit a byte. In the second case box 1 holds bad odds too, but the
    // ID in box 0 fails first, so no box may be named. 255.5 fails because it rounds to 256.
    const Case cases[] = {
        {"a contender's ID beyond a byte after good odds",
         {1, 2, 300, 4},
         good,
         platform::FailureReason::BadNumber,
         std::nullopt,
         nullptr},
        {"a negative ID ahead of bad odds in a later box",
         {-1, 2, 3, 4},
         {"1", "256", "3", "4"},
         platform::FailureReason::BadNumber,
         std::nullopt,
         nullptr},
        {"bad odds in the third box and the fourth",
         {1, 2, 3, 4},
         {"1", "2", "256", "-1"},
         platform::FailureReason::BadOdds,
         2,
         "Not saved: odds 3 must be a whole number from 0 to 255."},
        {"bad odds in the last box only",
         {1, 2, 3, 4},
         {"1", "2", "3", "255.5"},
         platform::FailureReason::BadOdds,
         3,
         "Not saved: odds 4 must be a whole number from 0 to 255."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            rom::RecordFromTexts(c.ids, c.odds);
            ADD_FAILURE() << "the record was made";
        } catch (const platform::PlatformError& error) {
            EXPECT_EQ(error.Reason(), c.reason);
            EXPECT_EQ(error.OddsBox(), c.box);
            const std::string notice = editor::NoticeText(editor::Attempt::Save, "dir/rom.nes", error);
            // For an ID only the absence of the word is checked. The path passed in must not
            // contain "odds" itself, or the search would find it there.
            if (c.text) {
                EXPECT_EQ(notice, c.text);
            } else {
                EXPECT_EQ(notice.find("odds"), std::string::npos) << notice;
            }
        }
    }
    // The ends of the range, 0 and 255, are accepted for IDs and odds alike. The bytes come out as
    // four IDs and then four odds, with 127.5 rounded up to 128.
    const rom::CasinoRecord record = rom::RecordFromTexts({0, 194, 255, 77}, {"255", "0", "1", "127.5"});
    EXPECT_EQ(record.ToBytes(), (rom::RecordBytes{0, 194, 255, 77, 255, 0, 1, 128}));
}

}  // namespace
