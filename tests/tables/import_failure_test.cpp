// An import whose writing fails part-way: the matches written before the failure get
// their old records back, the ROM is as it was, and the failure ends with status 3.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "harness/pass_through_file_system.h"
#include "harness/temp_folder.h"
#include "harness/unprivileged.h"
#include "platform/native_file_system.h"
#include "platform/platform_error.h"
#include "sample_rom.h"
#include "tables/commands.h"

namespace {

using harness::ReadWholeFile;
using harness::TempFolder;

// The real file system, whose writes fail from the `failFrom`th on (counting from 1), and
// up to `failUntil` if set: a disk that fills up, or one that fails for a moment.
class FailingWrites final : public harness::PassThroughFileSystem {
public:
    FailingWrites(int failFrom, std::optional<int> failUntil) : failFrom_(failFrom), failUntil_(failUntil) {}

    std::size_t WriteAt(platform::FileHandle file, std::int64_t offset, std::span<const std::uint8_t> bytes) override
    {
        ++writes_;
        if (writes_ >= failFrom_ && writes_ <= failUntil_.value_or(writes_)) {
            throw platform::PlatformError(platform::FailureReason::InputOutput, "No space left on device");
        }
        return PassThroughFileSystem::WriteAt(file, offset, bytes);
    }

private:
    int failFrom_;
    std::optional<int> failUntil_;
    int writes_ = 0;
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
};

Outcome ImportThreeChanges(platform::FileSystem& files)
{
    TempFolder folder;
    const std::string rom = folder.Write("rom.nes", sample_rom::MakeSampleRom());
    const std::string input =
        folder.Write("in.csv", std::vector<std::uint8_t>(kThreeChanges.begin(), kThreeChanges.end()));
    std::ostringstream out, err;
    const int status = tables::Import(files, rom, input, std::nullopt, false, out, err);
    return {status, out.str(), err.str(), ReadWholeFile(rom)};
}

TEST(ImportFailure, AFailedWritePutsBackTheMatchesWrittenBeforeIt)
{
    // Whichever match's write fails, the record write puts its own record back and the
    // import those written before it.
    for (const int failing : {1, 2, 3}) {
        FailingWrites files(failing, failing);
        const Outcome outcome = ImportThreeChanges(files);
        EXPECT_EQ(outcome.status, tables::kFileFailure) << failing;
        EXPECT_EQ(outcome.rom, sample_rom::MakeSampleRom()) << failing;
        EXPECT_NE(outcome.err.find("No space left on device"), std::string::npos) << outcome.err;
        EXPECT_NE(outcome.err.find("the ROM is as it was"), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.out.find("matches changed"), std::string::npos) << outcome.out;
    }
}

TEST(ImportFailure, AMatchThatCannotBePutBackIsNamed)
{
    // From the second write on the disk takes nothing: match 1 stays as imported.
    FailingWrites files(2, std::nullopt);
    const Outcome outcome = ImportThreeChanges(files);
    EXPECT_EQ(outcome.status, tables::kFileFailure);
    EXPECT_NE(outcome.err.find("cannot write Chapter 5 match 2: No space left on device"), std::string::npos)
        << outcome.err;
    EXPECT_NE(outcome.err.find("not put back, holds the imported record: Chapter 5 match 1 at 23EA4"),
              std::string::npos)
        << outcome.err;
    std::vector<std::uint8_t> expected = sample_rom::MakeSampleRom();
    const std::vector<std::uint8_t> imported = {0, 0, 0, 0, 1, 1, 1, 1};
    std::copy(imported.begin(), imported.end(), expected.begin() + 0x23EA4);
    EXPECT_EQ(outcome.rom, expected);
}

TEST(ImportFailure, AReadOnlyRomIsLeftAsItWas)
{
    TempFolder folder;
    const std::string rom = folder.Write("rom.nes", sample_rom::MakeSampleRom());
    const std::string input =
        folder.Write("in.csv", std::vector<std::uint8_t>(kThreeChanges.begin(), kThreeChanges.end()));
    // On Windows the file gets the read-only attribute.
    std::filesystem::permissions(harness::PathFromUtf8(rom), std::filesystem::perms(0444));
    std::filesystem::permissions(folder.Path(), std::filesystem::perms(0755));
    // As a user whom the permissions bind.
    const bool refused = harness::RunUnprivileged([&] {
        platform::NativeFileSystem files;
        std::ostringstream out, err;
        const int status = tables::Import(files, rom, input, std::nullopt, false, out, err);
        return status == tables::kFileFailure &&
               err.str().starts_with("vorl-tables: " + rom + ": cannot write Chapter 5 match 1");
    });
    EXPECT_TRUE(refused);
    EXPECT_EQ(ReadWholeFile(rom), sample_rom::MakeSampleRom());
}

}  // namespace
