// export -o: the output file is replaced whole or not at all, and never by the ROM's own
// file, also when the name is changed to reach the ROM while the export runs.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#include <climits>
#endif

#include "harness/host_skips.h"
#include "harness/pass_through_file_system.h"
#include "harness/temp_folder.h"
#include "harness/unprivileged.h"
#include "platform/platform_error.h"
#include "sample_rom/sample_rom.h"
#include "tables/commands.h"

namespace {

using harness::ReadWholeFile;
using harness::TempFolder;

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The real file system, which runs `meanwhile` once the export has made its new file: the
// moment another program could change what the output's name reaches.
class Meanwhile final : public harness::PassThroughFileSystem {
public:
    std::function<void()> meanwhile;
    // Every write fails as a full disk fails.
    bool diskFull = false;

    platform::CreatedFile CreateBeside(const std::string& path) override
    {
        platform::CreatedFile created = PassThroughFileSystem::CreateBeside(path);
        if (meanwhile) meanwhile();
        return created;
    }

    std::size_t WriteAt(platform::FileHandle file, std::int64_t offset, std::span<const std::uint8_t> bytes) override
    {
        if (diskFull) throw platform::PlatformError(platform::FailureReason::InputOutput, std::strerror(ENOSPC));
        return PassThroughFileSystem::WriteAt(file, offset, bytes);
    }
};

struct Outcome {
    int status;
    std::string err;
};

Outcome ExportTo(platform::FileSystem& files, const std::string& rom, const std::string& output)
{
    std::istringstream in;
    std::ostringstream out, err;
    const int status = tables::Export(files, {.romPath = rom, .outputPath = output}, {in, out, err});
    EXPECT_EQ(out.str(), "") << "an export to a file wrote to standard output";
    return {status, err.str()};
}

TEST(ExportOutput, AFullDiskLeavesTheOldFileWholeOrNoneAndNoTemporaryFile)
{
    for (const bool existed : {true, false}) {
        TempFolder folder;
        const std::string rom = folder.Write("rom.nes", sample_rom::MakeSampleRom());
        const std::string output = existed ? folder.Write("out.csv", Bytes("old content\n")) : folder.PathOf("out.csv");
        const std::set<std::string> before = folder.Entries();
        Meanwhile files;
        files.diskFull = true;
        const Outcome outcome = ExportTo(files, rom, output);
        EXPECT_EQ(outcome.status, tables::kFileFailure);
        EXPECT_EQ(outcome.err, "vorl-tables: " + output + ": cannot write: " + std::strerror(ENOSPC) +
                                   (existed ? "; the file is as it was\n" : "; nothing written\n"));
        if (existed) {
            EXPECT_EQ(ReadWholeFile(output), Bytes("old content\n"));
        }
        EXPECT_EQ(folder.Entries(), before);
    }
}

#ifndef _WIN32
// A short name whose path is a few characters below PATH_MAX: the temporary file beside it,
// whose name is longer, is made and renamed through its folder.
TEST(ExportOutput, AnOutputNearTheLongestPathIsWritten)
{
    // Emscripten's paths stop short of the system's longest.
    VORL_SKIP_WITHOUT_HOST_FILES();
    TempFolder folder;
    const std::string rom = folder.Write("rom.nes", sample_rom::MakeSampleRom());
    std::string deep = folder.PathOf("");
    while (deep.size() + 250 < PATH_MAX - 8) deep += "/" + std::string(240, 'd');
    deep += "/" + std::string(PATH_MAX - 8 - deep.size() - 1, 'e');
    std::filesystem::create_directories(deep);
    const std::string output = deep + "/o.csv";
    ASSERT_EQ(output.size(), PATH_MAX - 2u);
    Meanwhile files;
    const Outcome outcome = ExportTo(files, rom, output);
    EXPECT_EQ(outcome.status, tables::kDone) << outcome.err;
    EXPECT_EQ(std::filesystem::directory_entry(output).file_size(), ReadWholeFile(output).size());
    EXPECT_FALSE(ReadWholeFile(output).empty());
}

// Root replacing another user's file gives the new one that user and group, and the old
// rights; a user who may not give a file away is told that its owner changed.
TEST(ExportOutput, AReplacedFileKeepsItsOwnerOrSaysItCannot)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    VORL_SKIP_WITHOUT_PROCESSES();
    TempFolder folder;
    const std::string rom = folder.Write("rom.nes", sample_rom::MakeSampleRom());
    const std::string output = folder.Write("out.csv", Bytes("old content\n"));
    ASSERT_EQ(::chown(output.c_str(), 4321, 5432), 0);
    ASSERT_EQ(::chmod(output.c_str(), 0640), 0);
    Meanwhile files;
    const Outcome asRoot = ExportTo(files, rom, output);
    EXPECT_EQ(asRoot.status, tables::kDone) << asRoot.err;
    EXPECT_EQ(asRoot.err, "");
    struct stat replaced {};
    ASSERT_EQ(::stat(output.c_str(), &replaced), 0);
    EXPECT_EQ(replaced.st_uid, 4321u);
    EXPECT_EQ(replaced.st_gid, 5432u);
    EXPECT_EQ(replaced.st_mode & 07777, 0640u);
    EXPECT_NE(ReadWholeFile(output), Bytes("old content\n"));

    // The folder open to everyone, so that an unprivileged user may replace root's file there.
    ASSERT_EQ(::chown(output.c_str(), 0, 0), 0);
    ASSERT_EQ(::chmod(output.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0777), 0);
    EXPECT_TRUE(harness::RunUnprivileged([&] {
        Meanwhile unprivileged;
        const Outcome outcome = ExportTo(unprivileged, rom, output);
        struct stat now {};
        return outcome.status == tables::kDone && ::stat(output.c_str(), &now) == 0 && now.st_uid == ::geteuid() &&
               outcome.err == "vorl-tables: " + output +
                                  ": written, but now owned by this user: it belonged to user 0 and group 0 "
                                  "(Operation not permitted)\n";
    }));
}
#endif

#ifndef _WIN32
// An output named through a link, out.csv -> data.csv, beside the ROM.
class ExportThroughALink : public testing::Test {
protected:
    void SetUp() override { std::filesystem::create_symlink("data.csv", output_); }

    TempFolder folder_;
    const std::string rom_ = folder_.Write("rom.nes", sample_rom::MakeSampleRom());
    const std::string data_ = folder_.Write("data.csv", Bytes("old content\n"));
    const std::string output_ = folder_.PathOf("out.csv");
    Meanwhile files_;
};

TEST_F(ExportThroughALink, ALinkTurnedTowardsTheRomDuringTheExportIsRefused)
{
    namespace fs = std::filesystem;
    files_.meanwhile = [&] {
        fs::remove(output_);
        fs::create_symlink("rom.nes", output_);
    };
    const std::set<std::string> before = folder_.Entries();
    const Outcome outcome = ExportTo(files_, rom_, output_);
    EXPECT_EQ(outcome.status, tables::kBadUsage);
    EXPECT_EQ(outcome.err, "vorl-tables: " + output_ + ": is the ROM itself; name another output file\n");
    EXPECT_EQ(ReadWholeFile(rom_), sample_rom::MakeSampleRom());
    EXPECT_EQ(ReadWholeFile(data_), Bytes("old content\n"));
    EXPECT_EQ(fs::read_symlink(output_), "rom.nes");
    EXPECT_EQ(folder_.Entries(), before);
}

TEST_F(ExportThroughALink, TheFileALinkNamesIsReplacedAndTheLinkStays)
{
    const Outcome outcome = ExportTo(files_, rom_, output_);
    EXPECT_EQ(outcome.status, tables::kDone) << outcome.err;
    EXPECT_TRUE(std::filesystem::is_symlink(output_));
    const std::vector<std::uint8_t> written = ReadWholeFile(data_);
    EXPECT_TRUE(std::string(written.begin(), written.end()).starts_with("table,match,offset,"));
}
#endif

}  // namespace
