// What the editor does to the user's files when the file system misbehaves: one table of
// situations on real files, each driven through start-up and Save, checking the beep, what
// is shown, every byte of every file in the folder, and that nothing came or went.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "editor/editor_logic.h"
#include "harness/case_name.h"
#include "harness/editor_on_rom.h"
#include "harness/records.h"
#include "harness/temp_folder.h"
#include "harness/unprivileged.h"
#include "rom/casino_record.h"
#include "rom/rom_layout.h"
#include "sample_rom/sample_rom.h"

namespace {

namespace fs = std::filesystem;
using harness::TempFolder;

// One thing found in the folder, compared as a whole.
struct Entry {
    fs::file_type type = fs::file_type::none;
    fs::perms permissions = fs::perms::none;
    std::vector<std::uint8_t> bytes;  // of a regular file
    std::string linkTarget;           // of a symbolic link

    bool operator==(const Entry&) const = default;
};

using Snapshot = std::map<std::string, Entry>;

// Reads a file even when its permissions forbid it to the owner, restoring them after.
std::vector<std::uint8_t> ReadEvenIfUnreadable(const fs::path& path, fs::perms permissions)
{
    const std::string text = harness::Utf8Text(path);
    try {
        return harness::ReadWholeFile(text);
    } catch (const std::runtime_error&) {
        fs::permissions(path, fs::perms::owner_read, fs::perm_options::add);
    }
    auto bytes = harness::ReadWholeFile(text);
    fs::permissions(path, permissions, fs::perm_options::replace);
    return bytes;
}

// Everything below `root`, links not followed.
Snapshot TakeSnapshot(const fs::path& root)
{
    Snapshot snapshot;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        const fs::file_status status = fs::symlink_status(item.path());
        Entry entry{status.type(), status.permissions(), {}, {}};
        if (status.type() == fs::file_type::regular) {
            entry.bytes = ReadEvenIfUnreadable(item.path(), status.permissions());
        } else if (status.type() == fs::file_type::symlink) {
            entry.linkTarget = harness::Utf8Text(fs::read_symlink(item.path()));
        }
        snapshot[harness::Utf8Text(fs::relative(item.path(), root))] = std::move(entry);
    }
    return snapshot;
}

void PrintTo(const Entry& entry, std::ostream* out)
{
    *out << "type " << static_cast<int>(entry.type) << ", mode " << std::oct << static_cast<int>(entry.permissions)
         << std::dec << ", " << entry.bytes.size() << " bytes";
    if (!entry.linkTarget.empty()) *out << ", link to " << entry.linkTarget;
}

// The record every row types in before Save, and what it becomes in the file. Each of its
// bytes differs from the sample's Chapter 5 record 0, whose odds lie in 2..61.
constexpr std::array<std::int32_t, rom::kContenderCount> kTypedIds{0, 194, 255, 77};
constexpr std::array<const char*, rom::kContenderCount> kTypedOdds{"255", "0", "1", "128"};
constexpr rom::RecordBytes kTypedBytes{0, 194, 255, 77, 255, 0, 1, 128};

std::vector<std::uint8_t> SampleRom() { return sample_rom::MakeSampleRom(); }

std::vector<std::uint8_t> ShortSampleRom()
{
    auto bytes = SampleRom();
    bytes.pop_back();
    return bytes;
}

// Another image of the same size, different in every byte.
std::vector<std::uint8_t> OtherRom()
{
    auto bytes = SampleRom();
    for (auto& byte : bytes) byte ^= 0x5A;
    return bytes;
}

enum class Shown { Nothing, TheSampleRecord };

// What one run of the editor saw and did; plain data, so a child process can send it back.
struct Outcome {
    bool folderReachable = false;
    bool accepted = false;
    int loadBeeps = 0;
    Shown shown = Shown::Nothing;
    int saveBeeps = 0;
    // The notices' texts, in fixed buffers so that the plain bytes can cross a pipe.
    std::array<char, 200> loadNotice{};
    std::array<char, 200> saveNotice{};
};

void Keep(std::array<char, 200>& buffer, const std::string& text) { text.copy(buffer.data(), buffer.size() - 1); }

Shown WhatIsShown(const editor::EditorState& state)
{
    const auto& sample = SampleRom();
    const bool empty =
        std::all_of(state.txtOdds.begin(), state.txtOdds.end(), [](const std::string& text) { return text.empty(); });
    if (empty) return Shown::Nothing;
    return harness::ShownOtherwise(state, harness::RecordAt(sample, rom::kChapter5TableOffset)).empty()
               ? Shown::TheSampleRecord
               : Shown::Nothing;
}

// Starts the editor on `path` (it opens on Chapter 5 record 0), runs `betweenLoadAndSave`,
// types kTypedIds and kTypedOdds in and saves.
Outcome RunEditor(const std::string& path, const fs::path& folder, const std::function<void()>& betweenLoadAndSave)
{
    Outcome outcome;
#ifdef _WIN32
    static_cast<void>(folder);
    outcome.folderReachable = true;
#else
    outcome.folderReachable = ::access(folder.c_str(), X_OK) == 0;
#endif
    harness::EditorSeams seams;
    harness::StorePath(seams.settings, path);
    harness::CountingBeeper& beeper = seams.beeper;
    editor::EditorLogic logic = seams.NewEditor();

    logic.Form_Load();
    outcome.accepted = logic.State().cmdSaveEnabled;
    outcome.loadBeeps = beeper.beeps;
    Keep(outcome.loadNotice, logic.State().notice.text);
    outcome.shown = WhatIsShown(logic.State());

    betweenLoadAndSave();

    for (int k = 0; k < rom::kContenderCount; ++k) {
        logic.SetContender(k, kTypedIds[k]);
        logic.SetOddsText(k, kTypedOdds[k]);
    }
    const int beepsBefore = beeper.beeps;
    logic.cmdSave_Click();
    outcome.saveBeeps = beeper.beeps - beepsBefore;
    Keep(outcome.saveNotice, logic.State().notice.text);
    return outcome;
}

// Runs RunEditor in a child process without root's power over permissions. Windows has
// no such power over the read-only attribute, so it runs right here.
Outcome RunEditorUnprivileged(const std::string& path, const fs::path& folder)
{
#ifdef _WIN32
    return RunEditor(path, folder, [] {});
#else
    int channel[2];
    if (::pipe(channel) != 0) throw std::runtime_error("pipe failed");
    const bool ran = harness::RunUnprivileged([&] {
        const Outcome outcome = RunEditor(path, folder, [] {});
        return ::write(channel[1], &outcome, sizeof outcome) == static_cast<ssize_t>(sizeof outcome);
    });
    Outcome outcome;
    const bool received = ran && ::read(channel[0], &outcome, sizeof outcome) == static_cast<ssize_t>(sizeof outcome);
    ::close(channel[0]);
    ::close(channel[1]);
    if (!received) throw std::runtime_error("the unprivileged run did not report back");
    return outcome;
#endif
}

using Held = std::shared_ptr<void>;

struct FaultRow {
    const char* name;
    // Makes the files; returns the path text the editor is started on.
    std::function<std::string(const TempFolder&)> prepare;
    // What another program does to the folder while the editor shows the record, and what
    // it keeps open until the end of the test.
    std::function<Held(const TempFolder&)> betweenLoadAndSave;
    bool unprivileged;
    bool accepted;
    bool loadBeeps;
    Shown shown;
    // The file (relative to the folder) whose 8 record bytes a silent Save patches; empty
    // when Save must beep and change nothing.
    const char* savedInto;
    // What the notice says after start-up and after Save; empty when nothing failed.
    const char* loadNotice;
    const char* saveNotice;
};

void PrintTo(const FaultRow& row, std::ostream* out) { *out << row.name; }

std::string WriteRom(const TempFolder& folder) { return folder.Write("rom.nes", SampleRom()); }

Held NothingHappens(const TempFolder&) { return nullptr; }

#ifdef _WIN32
// Another program reads the file and lets nobody write it meanwhile. A handle of this
// process stands in for it: Windows checks sharing per open handle, not per process.
Held HoldOpenSharingNoWriting(const TempFolder& folder)
{
    const HANDLE handle = ::CreateFileW(harness::PathFromUtf8(folder.PathOf("rom.nes")).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot hold the file open");
    return Held(handle, [](void* held) { ::CloseHandle(held); });
}
#endif

const std::vector<FaultRow>& Rows()
{
    static const std::vector<FaultRow> rows = {
        {"a path that names no file", [](const TempFolder& folder) { return folder.PathOf("missing.nes"); },
         NothingHappens, false, false, false, Shown::Nothing, "", "missing.nes does not exist.",
         "Not saved: missing.nes no longer exists."},
#ifndef _WIN32
        // A file where the path wants a folder names no file either.
        {"a path below a file", [](const TempFolder& folder) { return WriteRom(folder) + "/x"; }, NothingHappens, false,
         false, false, Shown::Nothing, "", "x does not exist.", "Not saved: x no longer exists."},
#endif
        {"an existing empty file", [](const TempFolder& folder) { return folder.Write("rom.nes", {}); }, NothingHappens,
         false, false, false, Shown::Nothing, "",
         "rom.nes is too short for a Dragon Warrior 4 ROM: 0 bytes, at least 524,288.",
         "Not saved: rom.nes is too short for a Dragon Warrior 4 ROM: 0 bytes, at least 524,288."},
        // Too short for the record the preset would load at start-up: the rejection is the
        // reason told, and nothing is read.
        {"1,000 bytes",
         [](const TempFolder& folder) { return folder.Write("rom.nes", std::vector<std::uint8_t>(1000)); },
         NothingHappens, false, false, false, Shown::Nothing, "",
         "rom.nes is too short for a Dragon Warrior 4 ROM: 1,000 bytes, at least 524,288.",
         "Not saved: rom.nes is too short for a Dragon Warrior 4 ROM: 1,000 bytes, at least 524,288."},
        // Long enough for every record, yet refused by the one length rule: the preset shows
        // nothing of it, and Save (kept disabled by the window) writes nothing.
        {"524,287 bytes", [](const TempFolder& folder) { return folder.Write("rom.nes", ShortSampleRom()); },
         NothingHappens, false, false, false, Shown::Nothing, "",
         "rom.nes is too short for a Dragon Warrior 4 ROM: 524,287 bytes, at least 524,288.",
         "Not saved: rom.nes is too short for a Dragon Warrior 4 ROM: 524,287 bytes, at least 524,288."},
        {"524,288 bytes", WriteRom, NothingHappens, false, true, false, Shown::TheSampleRecord, "rom.nes", "", ""},
        // On Windows the read-only attribute.
        {"a read-only file",
         [](const TempFolder& folder) {
             const std::string path = WriteRom(folder);
             harness::MakeReadOnly(path);
             return path;
         },
         NothingHappens, true, true, false, Shown::TheSampleRecord, "", "",
         "Not saved: rom.nes cannot be written: it is read-only."},
        {"a folder as the path",
         [](const TempFolder& folder) {
             fs::create_directory(folder.Path() / "rom.nes");
             return folder.PathOf("rom.nes");
         },
         NothingHappens, false, false, false, Shown::Nothing, "", "rom.nes cannot be read: it is a folder.",
         "Not saved: rom.nes cannot be written: it is a folder."},
#ifndef _WIN32
        {"a named pipe as the path",
         [](const TempFolder& folder) {
             const std::string path = folder.PathOf("rom.nes");
             if (::mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed");
             return path;
         },
         NothingHappens, false, false, false, Shown::Nothing, "",
         "rom.nes cannot be read: it is a FIFO (a named pipe).",
         "Not saved: rom.nes cannot be written: it is a FIFO (a named pipe)."},
#endif
        {"a path with spaces and non-ASCII letters",
         [](const TempFolder& folder) {
             fs::create_directory(folder.Path() / harness::PathFromUtf8("Meine Röms"));
             return folder.Write("Meine Röms/Drachenkrieger 4 – ハック.nes", SampleRom());
         },
         NothingHappens, false, true, false, Shown::TheSampleRecord, "Meine Röms/Drachenkrieger 4 – ハック.nes", "",
         ""},
#ifndef _WIN32
        {"a symbolic link to a ROM",
         [](const TempFolder& folder) {
             folder.Write("target.nes", SampleRom());
             fs::create_symlink("target.nes", folder.Path() / "link.nes");
             return folder.PathOf("link.nes");
         },
         NothingHappens, false, true, false, Shown::TheSampleRecord, "target.nes", "", ""},
        {"a symbolic link to no file",
         [](const TempFolder& folder) {
             fs::create_symlink("gone.nes", folder.Path() / "link.nes");
             return folder.PathOf("link.nes");
         },
         NothingHappens, false, false, false, Shown::Nothing, "", "link.nes does not exist.",
         "Not saved: link.nes no longer exists."},
#endif
        {"the file removed between load and save", WriteRom,
         [](const TempFolder& folder) {
             fs::remove(folder.Path() / "rom.nes");
             return Held();
         },
         false, true, false, Shown::TheSampleRecord, "", "", "Not saved: rom.nes no longer exists."},
        {"the file truncated below the record between load and save", WriteRom,
         [](const TempFolder& folder) {
             fs::resize_file(folder.Path() / "rom.nes", rom::kChapter5TableOffset + rom::kRecordSize - 1);
             return Held();
         },
         false, true, false, Shown::TheSampleRecord, "", "",
         "Not saved: rom.nes is too short for a Dragon Warrior 4 ROM: 147,115 bytes, at least 524,288."},
        // Every record still lies inside, yet the file is no longer a ROM to write into.
        {"the file cut by one byte between load and save", WriteRom,
         [](const TempFolder& folder) {
             fs::resize_file(folder.Path() / "rom.nes", rom::kMinimumRomLength - 1);
             return Held();
         },
         false, true, false, Shown::TheSampleRecord, "", "",
         "Not saved: rom.nes is too short for a Dragon Warrior 4 ROM: 524,287 bytes, at least 524,288."},
        // The record there is not the one shown, so the first Save leaves it alone.
        {"the file replaced by another between load and save", WriteRom,
         [](const TempFolder& folder) {
             folder.Write("other.nes", OtherRom());
             fs::rename(folder.Path() / "other.nes", folder.Path() / "rom.nes");
             return Held();
         },
         false, true, false, Shown::TheSampleRecord, "", "",
         "Not saved: this match was changed in rom.nes since it was shown. Save again to overwrite it, or Undo to "
         "see the file's version."},
        {"the file replaced by a copy between load and save", WriteRom,
         [](const TempFolder& folder) {
             folder.Write("copy.nes", SampleRom());
             fs::rename(folder.Path() / "copy.nes", folder.Path() / "rom.nes");
             return Held();
         },
         false, true, false, Shown::TheSampleRecord, "rom.nes", "", ""},
#ifdef _WIN32
        {"the file held open by another program that shares no writing", WriteRom, HoldOpenSharingNoWriting, false,
         true, false, Shown::TheSampleRecord, "", "",
         "Not saved: rom.nes cannot be written: another program is using it."},
#else
        {"a file the process may not read",
         [](const TempFolder& folder) {
             const std::string path = WriteRom(folder);
             fs::permissions(path, fs::perms::none);
             return path;
         },
         NothingHappens, true, false, false, Shown::Nothing, "", "rom.nes cannot be read: permission denied.",
         "Not saved: rom.nes cannot be written: it is read-only."},
#endif
    };
    return rows;
}

class FaultMatrix : public ::testing::TestWithParam<FaultRow> {};

TEST_P(FaultMatrix, TheFileSuffersNoMoreThanTheSavedRecord)
{
    const FaultRow& row = GetParam();
    TempFolder folder;
    const std::string path = row.prepare(folder);
    // The unprivileged user must be able to reach the files.
    fs::permissions(folder.Path(), fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add);
    const Snapshot before = TakeSnapshot(folder.Path());

    Snapshot beforeSave = before;
    Held held;
    Outcome outcome;
    if (row.unprivileged) {
        outcome = RunEditorUnprivileged(path, folder.Path());
    } else {
        outcome = RunEditor(path, folder.Path(), [&] {
            EXPECT_EQ(TakeSnapshot(folder.Path()), before) << "starting the editor changed the folder";
            held = row.betweenLoadAndSave(folder);
            beforeSave = TakeSnapshot(folder.Path());
        });
    }

    ASSERT_TRUE(outcome.folderReachable) << "the temporary folder " << folder.Path()
                                         << " cannot be reached by the unprivileged user; set TMPDIR";
    EXPECT_EQ(outcome.accepted, row.accepted);
    EXPECT_EQ(outcome.loadBeeps > 0, row.loadBeeps) << outcome.loadBeeps << " beeps at start-up";
    EXPECT_EQ(outcome.shown, row.shown);
    const bool saveSucceeds = *row.savedInto != '\0';
    EXPECT_EQ(outcome.saveBeeps, saveSucceeds ? 0 : 1);
    EXPECT_STREQ(outcome.loadNotice.data(), row.loadNotice);
    EXPECT_STREQ(outcome.saveNotice.data(), row.saveNotice);

    Snapshot expected = beforeSave;
    if (saveSucceeds) {
        ASSERT_EQ(expected.count(row.savedInto), 1u);
        auto& bytes = expected[row.savedInto].bytes;
        std::copy(kTypedBytes.begin(), kTypedBytes.end(), bytes.begin() + rom::kChapter5TableOffset);
    }
    EXPECT_EQ(TakeSnapshot(folder.Path()), expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, FaultMatrix, ::testing::ValuesIn(Rows()), harness::CaseName());

// A step, a preset, Undo or a load at a typed offset while another program has taken the
// file away, emptied it or cut it short: the action changes nothing in the window but the
// notice, and once the file is back, Save writes the shown record where it was read.

// Where every failed-step row starts: record 1 of Chapter 5 (so that Previous can step),
// with kTypedIds and kTypedOdds typed in and not saved.
constexpr std::int32_t kShownOffset = rom::kChapter5TableOffset + rom::kRecordSize;

struct StepAction {
    const char* name;
    std::function<void(editor::EditorLogic&)> act;
    // The offset the action loads, as its notice names it.
    const char* target;
    editor::NoticeAnchor anchor;
};

const std::vector<StepAction>& StepActions()
{
    using editor::EditorLogic;
    using editor::NoticeAnchor;
    static const std::vector<StepAction> actions = {
        {"Next", [](EditorLogic& logic) { logic.cmdNext_Click(); }, "23EB4", NoticeAnchor::cmdNext},
        {"Previous", [](EditorLogic& logic) { logic.cmdPrev_Click(); }, "23EA4", NoticeAnchor::cmdPrev},
        {"Chapter 2", [](EditorLogic& logic) { logic.cmdDefault2_Click(); }, "62DBF", NoticeAnchor::cmdDefault2},
        {"Chapter 5", [](EditorLogic& logic) { logic.cmdDefault_Click(); }, "23EA4", NoticeAnchor::cmdDefault},
        {"Undo", [](EditorLogic& logic) { logic.cmdUndo_Click(); }, "23EAC", NoticeAnchor::cmdUndo},
        {"Undo at a typed offset",
         [](EditorLogic& logic) {
             logic.SetOffsetText("62DC7");
             logic.cmdUndo_Click();
         },
         "62DC7", NoticeAnchor::cmdUndo},
        {"Next from a typed offset",
         [](EditorLogic& logic) {
             logic.SetOffsetText("62dc7");
             logic.cmdNext_Click();
         },
         "62DCF", NoticeAnchor::cmdNext},
    };
    return actions;
}

struct FileFault {
    const char* name;
    // What another program does to rom.nes, and what puts it back as it was.
    std::function<void(const TempFolder&)> apply;
    std::function<void(const TempFolder&)> restore;
    // The notice's reason for a record at `target`.
    std::function<std::string(const std::string& target)> why;
};

const std::vector<FileFault>& FileFaults()
{
    // Whatever the record, a file shorter than a ROM is refused as vorl-tables refuses it.
    const auto tooShort = [](const char* length) {
        return [length](const std::string&) {
            return "rom.nes is too short for a Dragon Warrior 4 ROM: " + std::string(length) +
                   " bytes, at least 524,288.";
        };
    };
    const auto rewrite = [](const TempFolder& folder) { folder.Write("rom.nes", SampleRom()); };
    static const std::vector<FileFault> faults = {
        {"renamed away",
         [](const TempFolder& folder) { fs::rename(folder.Path() / "rom.nes", folder.Path() / "away.nes"); },
         [](const TempFolder& folder) { fs::rename(folder.Path() / "away.nes", folder.Path() / "rom.nes"); },
         [](const std::string&) { return std::string("rom.nes no longer exists."); }},
        {"emptied", [](const TempFolder& folder) { fs::resize_file(folder.Path() / "rom.nes", 0); }, rewrite,
         tooShort("0")},
        // Short of every record an action loads, the first Chapter 5 record included.
        {"truncated",
         [](const TempFolder& folder) { fs::resize_file(folder.Path() / "rom.nes", rom::kChapter5TableOffset); },
         rewrite, tooShort("147,108")},
        // Every record still lies inside.
        {"one byte short",
         [](const TempFolder& folder) { fs::resize_file(folder.Path() / "rom.nes", rom::kMinimumRomLength - 1); },
         rewrite, tooShort("524,287")},
    };
    return faults;
}

struct FailedStepRow {
    const FileFault* fault;
    const StepAction* action;
};

void PrintTo(const FailedStepRow& row, std::ostream* out) { *out << row.action->name << ", file " << row.fault->name; }

std::vector<FailedStepRow> FailedStepRows()
{
    std::vector<FailedStepRow> rows;
    for (const FileFault& fault : FileFaults()) {
        for (const StepAction& action : StepActions()) rows.push_back({&fault, &action});
    }
    return rows;
}

class FailedStepMatrix : public ::testing::TestWithParam<FailedStepRow> {};

TEST_P(FailedStepMatrix, ChangesNothingAndTheNextSaveWritesTheShownRecordWhereItWasRead)
{
    const FailedStepRow& row = GetParam();
    harness::EditorOnRom rom;
    rom.Start();
    const TempFolder& folder = rom.folder;
    editor::EditorLogic& logic = rom.editor;
    logic.cmdNext_Click();
    for (int k = 0; k < rom::kContenderCount; ++k) {
        logic.SetContender(k, kTypedIds[k]);
        logic.SetOddsText(k, kTypedOdds[k]);
    }
    const editor::EditorState before = logic.State();
    ASSERT_EQ(before.txtOffset, "23EAC");
    ASSERT_TRUE(before.modified);
    ASSERT_EQ(rom.seams.beeper.beeps, 0);

    row.fault->apply(folder);
    row.action->act(logic);

    EXPECT_EQ(rom.seams.beeper.beeps, 1);
    EXPECT_EQ(logic.State().notice.text, "Not loaded: " + row.fault->why(row.action->target));
    EXPECT_EQ(logic.State().notice.anchor, row.action->anchor);
    editor::EditorState expected = before;
    expected.notice = logic.State().notice;
    EXPECT_EQ(logic.State(), expected) << "the window changed beyond the notice";

    row.fault->restore(folder);
    const Snapshot restored = TakeSnapshot(folder.Path());
    logic.cmdSave_Click();
    EXPECT_EQ(rom.seams.beeper.beeps, 1) << logic.State().notice.text;
    Snapshot saved = restored;
    std::copy(kTypedBytes.begin(), kTypedBytes.end(), saved["rom.nes"].bytes.begin() + kShownOffset);
    EXPECT_EQ(TakeSnapshot(folder.Path()), saved);
}

std::string FailedStepRowName(const ::testing::TestParamInfo<FailedStepRow>& info)
{
    return harness::TestNameOf(std::string(info.param.action->name) + " file " + info.param.fault->name);
}

INSTANTIATE_TEST_SUITE_P(Rows, FailedStepMatrix, ::testing::ValuesIn(FailedStepRows()), FailedStepRowName);

}  // namespace
