// An import's writing: one open file and one flush, and when a write or the flush fails
// part-way, every record written gets its old bytes back, the messages say exactly what
// was written and put back, and the failure ends with status 3.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "harness/host_skips.h"
#include "harness/pass_through_file_system.h"
#include "harness/temp_folder.h"
#include "harness/unprivileged.h"
#include "platform/native_file_system.h"
#include "platform/platform_error.h"
#include "sample_rom/sample_rom.h"
#include "tables/commands.h"

namespace {

using harness::ReadWholeFile;
using harness::TempFolder;

// The real file system with the faults of a disk that fills up or fails for a moment:
// writes that fail or stop short, flushes that fail. It notes every call through a handle
// (O open, L lock, W write, F flush, C close).
class FailingDisk final : public harness::PassThroughFileSystem {
public:
    // Writes from the `failFrom`th (counting from 1) to the `failUntil`th fail.
    int failFrom = 0;
    int failUntil = 0;
    // That write puts only 4 of its bytes in.
    int shortWrite = 0;
    // So many flushes fail, from the first.
    int failingFlushes = 0;
    std::string calls;

    std::optional<platform::OpenedFile> Open(const std::string& path, platform::FileAccess access) override
    {
        calls += 'O';
        return PassThroughFileSystem::Open(path, access);
    }
    bool TryLock(platform::FileHandle file) override
    {
        calls += 'L';
        return PassThroughFileSystem::TryLock(file);
    }
    std::size_t WriteAt(platform::FileHandle file, std::int64_t offset, std::span<const std::uint8_t> bytes) override
    {
        calls += 'W';
        ++writes_;
        if (writes_ >= failFrom && writes_ <= failUntil) {
            throw platform::PlatformError(platform::FailureReason::InputOutput, "No space left on device");
        }
        return PassThroughFileSystem::WriteAt(file, offset, writes_ == shortWrite ? bytes.first(4) : bytes);
    }
    void Flush(platform::FileHandle file) override
    {
        calls += 'F';
        if (flushes_++ < failingFlushes) {
            throw platform::PlatformError(platform::FailureReason::InputOutput, "Input/output error");
        }
        PassThroughFileSystem::Flush(file);
    }
    void Close(platform::FileHandle file) override
    {
        calls += 'C';
        PassThroughFileSystem::Close(file);
    }

private:
    int writes_ = 0;
    int flushes_ = 0;
};

// Three matches that the sample image does not hold, so each is a change.
const std::string kThreeChanges =
    "table,match,monster1,odds1,monster2,odds2,monster3,odds3,monster4,odds4\n"
    "Chapter 5,1,Slime,1,Slime,1,Slime,1,Slime,1\n"
    "Chapter 5,2,Slime,2,Slime,2,Slime,2,Slime,2\n"
    "Chapter 2,1,Slime,3,Slime,3,Slime,3,Slime,3\n";

struct Outcome {
    int status;
    std::string out;
    std::string err;
    std::vector<std::uint8_t> rom;
    std::string romPath;
};

Outcome ImportThreeChanges(platform::FileSystem& files)
{
    TempFolder folder;
    const std::string rom = folder.Write("rom.nes", sample_rom::MakeSampleRom());
    const std::string input =
        folder.Write("in.csv", std::vector<std::uint8_t>(kThreeChanges.begin(), kThreeChanges.end()));
    std::istringstream in;
    std::ostringstream out, err;
    const int status = tables::Import(files, {.romPath = rom, .inputPath = input}, {in, out, err});
    return {status, out.str(), err.str(), ReadWholeFile(rom), rom};
}

// The lines a failure prints, each after "vorl-tables: ROM: ".
std::string Messages(const std::string& rom, const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += "vorl-tables: " + rom + ": " + line + "\n";
    return text;
}

// The last line of what the import printed on standard output.
std::string Summary(const std::string& out)
{
    const std::size_t start = out.rfind('\n', out.size() - 2);
    return out.substr(start == std::string::npos ? 0 : start + 1);
}

TEST(ImportFailure, ANormalImportOpensTheRomOnceLocksItAndFlushesOnce)
{
    FailingDisk files;
    const Outcome outcome = ImportThreeChanges(files);
    EXPECT_EQ(outcome.status, tables::kDone) << outcome.err;
    EXPECT_EQ(files.calls, "OLWWWFC");
    EXPECT_EQ(Summary(outcome.out), "3 of 3 matches changed\n");
}

struct FailureCase {
    const char* name;
    std::function<void(FailingDisk&)> fault;
    std::vector<std::string> messages;
    std::string summary;
    std::string calls;
    // The records of Chapter 5 match 1 that the ROM holds afterwards as imported.
    bool firstStaysImported;
};

TEST(ImportFailure, SaysExactlyWhatWasWrittenAndWhatWasPutBack)
{
    const std::string imported1 = "Chapter 5 match 1 at 23EA4: ";
    const std::vector<FailureCase> cases = {
        {"the first write fails",
         [](FailingDisk& d) { d.failFrom = d.failUntil = 1; },
         {"cannot write Chapter 5 match 1: No space left on device", "nothing was written; the ROM is as it was"},
         "0 of 3 matches changed\n",
         "OLWC",
         false},
        {"the last write fails",
         [](FailingDisk& d) { d.failFrom = d.failUntil = 3; },
         {"cannot write Chapter 2 match 1: No space left on device",
          "written and put back: Chapter 5 match 1, Chapter 5 match 2", "the ROM is as it was"},
         "0 of 3 matches changed\n",
         "OLWWWWWFC",
         false},
        {"a write stops short",
         [](FailingDisk& d) { d.shortWrite = 2; },
         {"cannot write Chapter 5 match 2: the file took only 4 of 8 bytes",
          "written and put back: Chapter 5 match 1, Chapter 5 match 2 (in part)", "the ROM is as it was"},
         "0 of 3 matches changed\n",
         "OLWWWWFC",
         false},
        {"the disk takes nothing more from the second write on",
         [](FailingDisk& d) {
             d.failFrom = 2;
             d.failUntil = 100;
         },
         {"cannot write Chapter 5 match 2: No space left on device"},
         "1 of 3 matches changed\n",
         "OLWWWFC",
         true},
        {"the flush fails",
         [](FailingDisk& d) { d.failingFlushes = 1; },
         {"cannot put the 3 written matches onto the disk: Input/output error",
          "written and put back: Chapter 5 match 1, Chapter 5 match 2, Chapter 2 match 1", "the ROM is as it was"},
         "0 of 3 matches changed\n",
         "OLWWWFWWWFC",
         false},
        {"the flush fails, and again after putting back",
         [](FailingDisk& d) { d.failingFlushes = 2; },
         {"cannot put the 3 written matches onto the disk: Input/output error",
          "written and put back: Chapter 5 match 1, Chapter 5 match 2, Chapter 2 match 1",
          "what was put back may not be on the disk: Input/output error"},
         "0 of 3 matches changed\n",
         "OLWWWFWWWFC",
         false},
    };
    for (const FailureCase& c : cases) {
        FailingDisk files;
        c.fault(files);
        const Outcome outcome = ImportThreeChanges(files);
        EXPECT_EQ(outcome.status, tables::kFileFailure) << c.name;
        std::string expected = Messages(outcome.romPath, c.messages);
        if (c.firstStaysImported) {
            const std::size_t at = outcome.err.find("not put back, holds the imported record: " + imported1);
            EXPECT_NE(at, std::string::npos) << c.name << "\n" << outcome.err;
            EXPECT_TRUE(outcome.err.starts_with(expected)) << c.name << "\n" << outcome.err;
        } else {
            EXPECT_EQ(outcome.err, expected) << c.name;
        }
        EXPECT_EQ(Summary(outcome.out), c.summary) << c.name;
        EXPECT_EQ(files.calls, c.calls) << c.name;
        std::vector<std::uint8_t> rom = sample_rom::MakeSampleRom();
        if (c.firstStaysImported) {
            const std::vector<std::uint8_t> record = {0, 0, 0, 0, 1, 1, 1, 1};
            std::copy(record.begin(), record.end(), rom.begin() + 0x23EA4);
        }
        EXPECT_EQ(outcome.rom, rom) << c.name;
    }
}

TEST(ImportFailure, AReadOnlyRomIsLeftAsItWas)
{
    VORL_SKIP_WITHOUT_PROCESSES();
    TempFolder folder;
    const std::string rom = folder.Write("rom.nes", sample_rom::MakeSampleRom());
    const std::string input =
        folder.Write("in.csv", std::vector<std::uint8_t>(kThreeChanges.begin(), kThreeChanges.end()));
    harness::MakeReadOnly(rom);
    // As a user whom the permissions bind.
    const bool refused = harness::RunUnprivileged([&] {
        platform::NativeFileSystem files;
        std::istringstream in;
        std::ostringstream out, err;
        const int status = tables::Import(files, {.romPath = rom, .inputPath = input}, {in, out, err});
        return status == tables::kFileFailure &&
               err.str().starts_with("vorl-tables: " + rom + ": cannot write Chapter 5 match 1");
    });
    EXPECT_TRUE(refused);
    EXPECT_EQ(ReadWholeFile(rom), sample_rom::MakeSampleRom());
}

}  // namespace
