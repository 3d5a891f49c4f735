// Imports while other programs work on the same ROM: a second process renaming another
// image over the path, and a second import at the same moment. Every run must end with
// all of one input in one file or none of it, never a mixture, and the status must say
// which. Real processes on the real file system, since the faults live in their timing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "harness/temp_folder.h"
#include "platform/native_file_system.h"
#include "platform/open_file.h"
#include "sample_rom/sample_rom.h"
#include "tables/commands.h"
#include "tables/match_table.h"

namespace {

using harness::ReadWholeFile;
using harness::TempFolder;

// Every match of both tables, each with four Slimes at `odds`: a change of every match.
std::string EveryMatchAt(int odds)
{
    std::string text = "table,match,monster1,odds1,monster2,odds2,monster3,odds3,monster4,odds4\n";
    for (const rom::TableLayout& table : rom::kTables) {
        for (int number = 1; number <= table.recordCount; ++number) {
            text += std::string(table.name) + "," + std::to_string(number);
            for (int k = 0; k < 4; ++k) text += ",Slime," + std::to_string(odds);
            text += "\n";
        }
    }
    return text;
}

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Which input the ROM's 46 records hold: the odds they all share, 0 for the sample's own
// records, -1 for a mixture.
int OddsHeld(const std::vector<std::uint8_t>& rom)
{
    const std::vector<std::uint8_t> sample = sample_rom::MakeSampleRom();
    int held = -2;
    for (const rom::TableLayout& table : rom::kTables) {
        for (int number = 1; number <= table.recordCount; ++number) {
            const std::size_t at = static_cast<std::size_t>(rom::OffsetOf(table.id, number));
            const bool unchanged = std::equal(sample.begin() + at, sample.begin() + at + 8, rom.begin() + at);
            const int odds = unchanged ? 0 : rom[at + 4];
            if (held == -2) held = odds;
            if (held != odds) return -1;
        }
    }
    return held;
}

void Overwrite(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // In place, so the file keeps its identity across the runs.
    const int descriptor = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(descriptor, 0);
    ASSERT_EQ(::pwrite(descriptor, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    ::close(descriptor);
}

TEST(ConcurrentImport, AnImportGoesWhollyIntoOneFileWhileAnotherIsRenamedOverThePath)
{
    TempFolder folder;
    const std::string first = folder.Write("first.nes", sample_rom::MakeSampleRom());
    const std::string second = folder.Write("second.nes", sample_rom::MakeSampleRom());
    const std::string rom = folder.PathOf("rom.nes");
    const std::string input = folder.Write("in.csv", Bytes(EveryMatchAt(7)));
    std::filesystem::create_hard_link(first, rom);

    // Puts each image at the path in turn, by a rename over it, until stopped.
    const pid_t renamer = ::fork();
    ASSERT_GE(renamer, 0);
    if (renamer == 0) {
        const std::string staged = folder.PathOf("staged.nes");
        for (;;) {
            for (const std::string& image : {second, first}) {
                ::unlink(staged.c_str());
                if (::link(image.c_str(), staged.c_str()) == 0) ::rename(staged.c_str(), rom.c_str());
            }
        }
    }

    int bothChanged = 0;
    int done = 0;
    for (int run = 0; run < 200; ++run) {
        platform::NativeFileSystem files;
        std::istringstream in;
        std::ostringstream out, err;
        const int status = tables::Import(files, {.romPath = rom, .inputPath = input}, {in, out, err});
        const int inFirst = OddsHeld(ReadWholeFile(first));
        const int inSecond = OddsHeld(ReadWholeFile(second));
        if (status == tables::kDone) {
            ++done;
            EXPECT_TRUE((inFirst == 7 && inSecond == 0) || (inFirst == 0 && inSecond == 7))
                << "run " << run << ": first holds " << inFirst << ", second " << inSecond;
        } else {
            EXPECT_EQ(inFirst, 0) << "run " << run << ": " << err.str();
            EXPECT_EQ(inSecond, 0) << "run " << run << ": " << err.str();
        }
        if (inFirst != 0 && inSecond != 0) ++bothChanged;
        Overwrite(first, sample_rom::MakeSampleRom());
        Overwrite(second, sample_rom::MakeSampleRom());
        if (HasFailure()) break;
    }
    ::kill(renamer, SIGKILL);
    ::waitpid(renamer, nullptr, 0);
    EXPECT_EQ(bothChanged, 0);
    EXPECT_GT(done, 0) << "no import got through, so none was tested";
}

pid_t StartImport(const std::string& rom, const std::string& input, const std::string& err)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // The report goes to a file of the test's own, never to a device of the machine.
        const int quiet = ::open((err + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int messages = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (quiet < 0 || messages < 0 || ::dup2(quiet, STDOUT_FILENO) < 0 || ::dup2(messages, STDERR_FILENO) < 0) {
            ::_exit(125);
        }
        ::execl(VORL_TABLES_PROGRAM, VORL_TABLES_PROGRAM, "import", rom.c_str(), input.c_str(), nullptr);
        ::_exit(126);
    }
    return child;
}

int StatusOf(pid_t child)
{
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ConcurrentImport, TwoImportsAtOnceEndWithAllOfOneInput)
{
    TempFolder folder;
    const std::string rom = folder.Write("rom.nes", sample_rom::MakeSampleRom());
    const std::string ones = folder.Write("ones.csv", Bytes(EveryMatchAt(1)));
    const std::string twos = folder.Write("twos.csv", Bytes(EveryMatchAt(2)));
    for (int run = 0; run < 150; ++run) {
        Overwrite(rom, sample_rom::MakeSampleRom());
        const pid_t a = StartImport(rom, ones, folder.PathOf("a.err"));
        const pid_t b = StartImport(rom, twos, folder.PathOf("b.err"));
        const int statusA = StatusOf(a);
        const int statusB = StatusOf(b);
        const int held = OddsHeld(ReadWholeFile(rom));
        // Each waits for the other's lock, so both finish; the later one's input stays.
        EXPECT_EQ(statusA, 0) << "run " << run;
        EXPECT_EQ(statusB, 0) << "run " << run;
        EXPECT_TRUE(held == 1 || held == 2) << "run " << run << ": the ROM holds " << held;
        if (HasFailure()) break;
    }
}

TEST(ConcurrentImport, AnImportGivesUpAfterTheStatedWaitWhileAnotherWriterHoldsTheLock)
{
    TempFolder folder;
    const std::string rom = folder.Write("rom.nes", sample_rom::MakeSampleRom());
    const std::string input = folder.Write("in.csv", Bytes(EveryMatchAt(3)));
    // Another program's Save or import, holding the writers' lock on its own open file.
    platform::NativeFileSystem files;
    const std::optional<platform::OpenedFile> holder = files.Open(rom, platform::FileAccess::ReadWrite);
    ASSERT_TRUE(holder && files.TryLock(holder->handle));

    // A dry run and a patch read under the same lock, so as never to see an import in part.
    const std::string patch = folder.PathOf("out.ips");
    const std::vector<tables::ImportOptions> imports = {{.romPath = rom, .inputPath = input},
                                                        {.romPath = rom, .inputPath = input, .dryRun = true},
                                                        {.romPath = rom, .inputPath = input, .patchPath = patch}};
    std::istringstream in;
    for (const tables::ImportOptions& options : imports) {
        std::ostringstream out, err;
        const auto start = std::chrono::steady_clock::now();
        const int status = tables::Import(files, options, {in, out, err});
        const auto waited = std::chrono::steady_clock::now() - start;
        const std::string name = options.dryRun ? "dry run" : options.patchPath.empty() ? "import" : "patch";
        EXPECT_EQ(status, tables::kFileFailure) << name;
        EXPECT_EQ(err.str(), "vorl-tables: " + rom + ": being changed by another program; nothing written\n") << name;
        EXPECT_EQ(out.str(), "") << name;
        // The wait the documentation promises, whatever the constant says.
        EXPECT_GE(waited, std::chrono::seconds(2)) << name;
        EXPECT_LT(waited, std::chrono::seconds(2 + 5)) << name;
    }
    files.Close(holder->handle);
    EXPECT_EQ(ReadWholeFile(rom), sample_rom::MakeSampleRom());
    EXPECT_FALSE(folder.Entries().contains("out.ips"));

    // Released, the same import goes through.
    std::ostringstream again, againErr;
    EXPECT_EQ(tables::Import(files, {.romPath = rom, .inputPath = input}, {in, again, againErr}), tables::kDone)
        << againErr.str();
    EXPECT_EQ(OddsHeld(ReadWholeFile(rom)), 3);
}

// Readers hold the lock's shared part: a dry run and a patch go on at once beside another
// reader, while an import waits for it to finish.
TEST(ConcurrentImport, ADryRunAndAPatchGoOnBesideAnotherReader)
{
    TempFolder folder;
    const std::string rom = folder.Write("rom.nes", sample_rom::MakeSampleRom());
    const std::string input = folder.Write("in.csv", Bytes(EveryMatchAt(3)));
    platform::NativeFileSystem files;
    const std::optional<platform::OpenedFile> reader = files.Open(rom, platform::FileAccess::ReadOnly);
    ASSERT_TRUE(reader && files.TryLockShared(reader->handle));
    std::istringstream in;
    for (const tables::ImportOptions& options :
         {tables::ImportOptions{.romPath = rom, .inputPath = input, .dryRun = true},
          tables::ImportOptions{.romPath = rom, .inputPath = input, .patchPath = folder.PathOf("out.ips")}}) {
        std::ostringstream out, err;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(tables::Import(files, options, {in, out, err}), tables::kDone) << err.str();
        // Sooner than a wait for the lock would give up; a loaded machine's disk may take a
        // second to flush the patch.
        EXPECT_LT(std::chrono::steady_clock::now() - start, platform::kLockWait) << options.dryRun;
    }
    std::ostringstream out, err;
    EXPECT_EQ(tables::Import(files, {.romPath = rom, .inputPath = input}, {in, out, err}), tables::kFileFailure);
    EXPECT_EQ(err.str(), "vorl-tables: " + rom + ": being changed by another program; nothing written\n");
    files.Close(reader->handle);
    EXPECT_EQ(ReadWholeFile(rom), sample_rom::MakeSampleRom());
}

}  // namespace
