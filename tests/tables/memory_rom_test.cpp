// The commands run on ROM images held in memory (as the web page holds them) exactly as on
// files: the same bytes changed or written, the same words and the same status, for the
// main paths and the refusals alike.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "harness/scoped_current_path.h"
#include "harness/temp_folder.h"
#include "platform/memory_file_system.h"
#include "platform/native_file_system.h"
#include "sample_rom/sample_rom.h"
#include "tables/commands.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Initialised before the inputs below, which are built from it in the order they stand here, so it
// has to stay above them.
const std::string kHeader = "table,match,monster1,odds1,monster2,odds2,monster3,odds3,monster4,odds4\n";
// Two matches that the sample image does not hold.
const std::string kTwoChanges = kHeader +
                                "Chapter 5,1,Slime,1,Slime,1,Slime,1,Slime,1\n"
                                "Chapter 2,3,Slime,3,Slime,3,Slime,3,Slime,3\n";
// Runs of records that follow each other in the file, in both tables: Chapter 5 matches 1
// to 3 and 5, Chapter 2 matches 19 and 20.
const std::string kRunsOfChanges = kHeader +
                                   "Chapter 5,1,Slime,1,Slime,1,Slime,1,Slime,1\n"
                                   "Chapter 5,2,Slime,2,Slime,2,Slime,2,Slime,2\n"
                                   "Chapter 5,3,Slime,3,Slime,3,Slime,3,Slime,3\n"
                                   "Chapter 5,5,Slime,5,Slime,5,Slime,5,Slime,5\n"
                                   "Chapter 2,19,Slime,19,Slime,19,Slime,19,Slime,19\n"
                                   "Chapter 2,20,Slime,20,Slime,20,Slime,20,Slime,20\n";
// One good row, one with odds out of range.
const std::string kOneBadRow = kHeader +
                               "Chapter 5,1,Slime,1,Slime,1,Slime,1,Slime,1\n"
                               "Chapter 5,2,Slime,256,Slime,2,Slime,2,Slime,2\n";

// Every file a case may read or write, by the name it has in the working folder.
const char* const kFileNames[] = {"rom.nes", "modified.nes", "out.ips", "out.bps", "out.csv", "out.json"};

using Command = std::function<int(platform::FileSystem&, const tables::Streams&)>;

// What one run of a command leaves behind, in a form that two runs can be compared by. `files` has
// one entry for each name in kFileNames, in that order; nullopt means the file does not exist,
// which keeps a file never written apart from one written empty.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
    std::vector<std::optional<Bytes>> files;
};

struct Images {
    Bytes rom;
    Bytes modified;
};

// Gets the modified image by importing kTwoChanges into the sample image in memory. The import's
// status is not looked at here; the test checks that the two images differ before it runs a case.
Images SampleImages()
{
    Images images{sample_rom::MakeSampleRom(), {}};
    platform::MemoryFileSystem files;
    files.Put("rom.nes", images.rom);
    std::istringstream in(kTwoChanges);
    std::ostringstream out, err;
    // The input path "-" makes the import read its rows from `in`, so no input file has to be put
    // in.
    tables::Import(files, {.romPath = "rom.nes", .inputPath = "-"}, {in, out, err});
    images.modified = *files.Bytes("rom.nes");
    return images;
}

// Runs the command once and gathers its outcome. `read` hides which file system is behind it: it
// gives a file's bytes by name, or nullopt where there is none.
Outcome Run(platform::FileSystem& files, const Command& command, const std::string& input,
            const std::function<std::optional<Bytes>(const std::string&)>& read)
{
    std::istringstream in(input);
    std::ostringstream out, err;
    // A braced list is evaluated from left to right, so the command has finished before `out` and
    // `err` are read. In the arguments of an ordinary call that order would not be certain.
    Outcome outcome{command(files, {in, out, err}), out.str(), err.str(), {}};
    for (const char* name : kFileNames) outcome.files.push_back(read(name));
    return outcome;
}

// Commands and kFileNames use bare names, so the temporary folder has to be the working folder
// while Run works. `inFolder` is declared after `folder` and so is destroyed before it.
Outcome OnDisk(const Images& images, const Command& command, const std::string& input)
{
    harness::TempFolder folder;
    folder.Write("rom.nes", images.rom);
    folder.Write("modified.nes", images.modified);
    const harness::ScopedCurrentPath inFolder(folder.Path());
    platform::NativeFileSystem files;
    // The return type is spelled out because the two returns differ in type. Looking for the file
    // first turns a missing one into nullopt, as the in-memory run reports it.
    return Run(files, command, input, [](const std::string& name) -> std::optional<Bytes> {
        if (!std::filesystem::exists(name)) return std::nullopt;
        return harness::ReadWholeFile(name);
    });
}

// Puts in the same two files under the same names as the run on disk, so that messages naming a
// file can match word for word.
Outcome InMemory(const Images& images, const Command& command, const std::string& input)
{
    platform::MemoryFileSystem files;
    files.Put("rom.nes", images.rom);
    files.Put("modified.nes", images.modified);
    return Run(files, command, input, [&](const std::string& name) { return files.Bytes(name); });
}

// `input` is what the command finds on its input stream, and `status` is what the run on disk must
// return.
struct CommandCase {
    const char* name;
    Command command;
    std::string input;
    int status;
};

TEST(MemoryRom, EachCommandDoesInMemoryWhatItDoesOnDisk)
{
    using namespace tables;
    // An output file should have its name in kFileNames, or a difference in it goes unnoticed:
    // only those names are read back.
    const CommandCase cases[] = {
        {"an import", [](auto& f, auto& s) { return Import(f, {.romPath = "rom.nes", .inputPath = "-"}, s); },
         kTwoChanges, kDone},
        {"an import of runs of adjacent matches",
         [](auto& f, auto& s) { return Import(f, {.romPath = "rom.nes", .inputPath = "-"}, s); }, kRunsOfChanges,
         kDone},
        {"an import with a bad row",
         [](auto& f, auto& s) { return Import(f, {.romPath = "rom.nes", .inputPath = "-"}, s); }, kOneBadRow,
         kBadInput},
        {"an import as a patch",
         [](auto& f, auto& s) {
             return Import(f, {.romPath = "rom.nes", .inputPath = "-", .patchPath = "out.bps"}, s);
         },
         kTwoChanges, kDone},
        {"an export as CSV",
         [](auto& f, auto& s) { return Export(f, {.romPath = "modified.nes", .outputPath = "out.csv"}, s); }, "",
         kDone},
        {"an export as JSON",
         [](auto& f, auto& s) {
             // Designated initialisers must follow the order in which the members are declared, so
             // `format` stands between the two paths.
             return Export(f, {.romPath = "modified.nes", .format = Format::Json, .outputPath = "out.json"}, s);
         },
         "", kDone},
        {"a diff",
         [](auto& f, auto& s) { return Diff(f, {.originalPath = "rom.nes", .modifiedPath = "modified.nes"}, s); }, "",
         kTablesDiffer},
        {"an IPS patch",
         [](auto& f, auto& s) {
             return Patch(f, {.originalPath = "rom.nes", .modifiedPath = "modified.nes", .outputPath = "out.ips"}, s);
         },
         "", kDone},
        {"a BPS patch",
         [](auto& f, auto& s) {
             return Patch(f, {.originalPath = "rom.nes", .modifiedPath = "modified.nes", .outputPath = "out.bps"}, s);
         },
         "", kDone},
        {"a patch onto its own input",
         [](auto& f, auto& s) {
             return Patch(f, {.originalPath = "rom.nes", .modifiedPath = "modified.nes", .outputPath = "rom.nes"}, s);
         },
         "", kBadUsage},
        {"a ROM that is not there",
         [](auto& f, auto& s) { return Export(f, {.romPath = "gone.nes", .outputPath = "out.csv"}, s); }, "",
         kFileFailure},
    };
    const Images images = SampleImages();
    // Stops the test here if the import changed nothing, since the diff and patch cases need two
    // images that differ.
    ASSERT_NE(images.modified, images.rom);
    for (const CommandCase& c : cases) {
        // Each run starts from a new file system filled from `images`, so a case that changes
        // rom.nes leaves nothing behind for the next one.
        const Outcome disk = OnDisk(images, c.command, c.input);
        const Outcome memory = InMemory(images, c.command, c.input);
        EXPECT_EQ(disk.status, c.status) << c.name << ": " << disk.err;
        // Memory is held against disk rather than against fixed text, so the cases need not spell
        // out any message or file content.
        EXPECT_EQ(memory.status, disk.status) << c.name;
        EXPECT_EQ(memory.out, disk.out) << c.name;
        EXPECT_EQ(memory.err, disk.err) << c.name;
        // Run pushes one entry for each name, so `k` fits both lists. After the CSV export, for
        // example, entry 4 is out.csv, and a patch file present on one side only would fail at
        // entry 2 or 3.
        for (std::size_t k = 0; k < std::size(kFileNames); ++k) {
            EXPECT_EQ(memory.files[k], disk.files[k]) << c.name << ": " << kFileNames[k];
        }
    }
}

}  // namespace
