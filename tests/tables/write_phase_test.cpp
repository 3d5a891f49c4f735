// An import's write phase: it writes only into the file it planned from, a Ctrl+C or a
// hang-up cannot split it, and a report that fails after the writes says the ROM was written.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "harness/pass_through_file_system.h"
#include "harness/temp_folder.h"
#include "platform/native_file_system.h"
#include "rom/rom_layout.h"
#include "sample_rom/sample_rom.h"
#include "tables/commands.h"

namespace {

using harness::ReadWholeFile;
using harness::TempFolder;

// Three matches that the sample image does not hold, so each is a change.
const std::string kThreeChanges =
    "table,match,monster1,odds1,monster2,odds2,monster3,odds3,monster4,odds4\n"
    "Chapter 5,1,Slime,1,Slime,1,Slime,1,Slime,1\n"
    "Chapter 5,2,Slime,2,Slime,2,Slime,2,Slime,2\n"
    "Chapter 2,1,Slime,3,Slime,3,Slime,3,Slime,3\n";

// Standard output as a pipe or disk would behave: the `flushes`th flush (from 1) runs
// `meanwhile` first, as if another program acted while the output was blocked; from the
// `failFrom`th on, every flush fails, as on a full disk or a closed pipe.
class SlowOutput final : public std::stringbuf {
public:
    int flushes = 0;
    int failFrom = 0;
    std::function<void()> meanwhile;

protected:
    int sync() override
    {
        ++flushes;
        if (flushes == 1 && meanwhile) meanwhile();
        return failFrom != 0 && flushes >= failFrom ? -1 : 0;
    }
};

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

class WritePhase : public testing::Test {
protected:
    void SetUp() override
    {
        rom_ = folder_.Write("rom.nes", sample_rom::MakeSampleRom());
        input_ = folder_.Write("in.csv", std::vector<std::uint8_t>(kThreeChanges.begin(), kThreeChanges.end()));
    }

    Outcome Import(platform::FileSystem& files, SlowOutput& output)
    {
        std::istringstream in;
        std::ostream out(&output);
        std::ostringstream err;
        const int status = tables::Import(files, {.romPath = rom_, .inputPath = input_}, {in, out, err});
        return {status, output.str(), err.str()};
    }

    std::string About(const std::string& words) const { return "vorl-tables: " + rom_ + ": " + words + "\n"; }

    TempFolder folder_;
    std::string rom_;
    std::string input_;
};

TEST_F(WritePhase, ARomChangedWhileTheOutputWasBlockedIsNotWritten)
{
    struct Case {
        const char* name;
        std::function<void(const std::string& rom)> change;
        std::string said;
    };
    const std::vector<Case> cases = {
        {"cut to nothing", [](const std::string& rom) { std::filesystem::resize_file(rom, 0); },
         "cut shorter than a ROM image by another program since it was read; nothing written"},
        {"cut just below a ROM image's length",
         [](const std::string& rom) { std::filesystem::resize_file(rom, rom::kMinimumRomLength - 1); },
         "cut shorter than a ROM image by another program since it was read; nothing written"},
        {"one match written by another program",
         [](const std::string& rom) {
             // In place, as the editor's Save writes.
             std::fstream file(rom, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(rom::kChapter5TableOffset + 8 * 20 + 4);
             file.put('\x7F');
         },
         "Chapter 5 match 21 changed by another program since it was read; nothing written"},
    };
    for (const Case& c : cases) {
        SetUp();
        platform::NativeFileSystem files;
        SlowOutput output;
        std::vector<std::uint8_t> expected;
        output.meanwhile = [&] {
            c.change(rom_);
            expected = ReadWholeFile(rom_);
        };
        const Outcome outcome = Import(files, output);
        EXPECT_EQ(outcome.status, tables::kFileFailure) << c.name;
        EXPECT_EQ(outcome.err, About(c.said)) << c.name;
        EXPECT_EQ(ReadWholeFile(rom_), expected) << c.name << ": the ROM was written";
    }
}

TEST_F(WritePhase, AReportThatFailsAfterTheWritesSaysTheRomWasWritten)
{
    platform::NativeFileSystem files;
    SlowOutput output;
    output.failFrom = 2;  // the plan goes out, the summary does not
    const Outcome outcome = Import(files, output);
    EXPECT_EQ(outcome.status, tables::kFileFailure);
    EXPECT_EQ(outcome.err, "vorl-tables: standard output: cannot write\n" +
                               About("the 3 matches changed are written and flushed; only this report could not be "
                                     "written"));
    EXPECT_NE(ReadWholeFile(rom_), sample_rom::MakeSampleRom());
}

#ifndef _WIN32
// The real file system, which sends this process `signal` during its `at`th call of the
// write phase (W a write, F the flush, C the close) and notes every such call.
class InterruptedDisk final : public harness::PassThroughFileSystem {
public:
    int signal = SIGINT;
    std::size_t at = 0;
    std::string calls;

    std::size_t WriteAt(platform::FileHandle file, std::int64_t offset, std::span<const std::uint8_t> bytes) override
    {
        Note('W');
        return PassThroughFileSystem::WriteAt(file, offset, bytes);
    }
    void Flush(platform::FileHandle file) override
    {
        Note('F');
        PassThroughFileSystem::Flush(file);
    }
    void Close(platform::FileHandle file) override
    {
        Note('C');
        PassThroughFileSystem::Close(file);
    }

private:
    void Note(char call)
    {
        calls += call;
        if (calls.size() == at) std::raise(signal);
    }
};

// What the write phase had done when the signal was handled.
std::string* callsSoFar = nullptr;
std::string callsWhenHandled;

void NoteHandled(int) { callsWhenHandled = *callsSoFar; }

TEST_F(WritePhase, ASignalDuringTheWritesWaitsUntilEveryRecordIsFlushedAndIsToldOf)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        // Every call of the phase: the writes of Chapter 5's two records, in one call, and of
        // Chapter 2's one, the flush and the close.
        for (std::size_t at = 1; at <= 4; ++at) {
            SetUp();
            InterruptedDisk files;
            files.signal = signal;
            files.at = at;
            callsSoFar = &files.calls;
            callsWhenHandled = "not handled";
            struct sigaction handler {};
            struct sigaction before {};
            handler.sa_handler = NoteHandled;
            sigaction(signal, &handler, &before);
            SlowOutput output;
            const Outcome outcome = Import(files, output);
            sigaction(signal, &before, nullptr);
            const std::string name = std::to_string(signal) + " at call " + std::to_string(at);
            EXPECT_EQ(callsWhenHandled, "WWFC") << name;
            EXPECT_EQ(outcome.status, tables::kDone) << name << ": " << outcome.err;
            EXPECT_EQ(outcome.err,
                      About("the 3 matches changed are written and flushed; the import was interrupted after that"))
                << name;
            EXPECT_TRUE(outcome.out.ends_with("\n3 of 3 matches changed\n")) << name << ": " << outcome.out;
        }
    }
}

// A background job of a shell without job control ignores SIGINT: one that comes during the
// writes changes nothing, and nothing says the import was interrupted.
TEST_F(WritePhase, AnIgnoredSignalDuringTheWritesIsNotToldOf)
{
    InterruptedDisk files;
    files.at = 2;
    callsSoFar = &files.calls;
    struct sigaction ignore {};
    struct sigaction before {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &before);
    SlowOutput output;
    const Outcome outcome = Import(files, output);
    sigaction(SIGINT, &before, nullptr);
    EXPECT_EQ(outcome.status, tables::kDone);
    EXPECT_EQ(outcome.err, "");
    EXPECT_TRUE(outcome.out.ends_with("\n3 of 3 matches changed\n")) << outcome.out;
}
#endif

}  // namespace
