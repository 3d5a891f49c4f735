// What the tool does, one function a command: each takes its options, writes data to the
// standard output and messages to the standard error it is given, and returns the exit status.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "platform/file_system.h"
#include "tables/table_patch.h"

namespace tables {

enum ExitStatus : int {
    kDone = 0,
    kBadInput = 1,
    kBadUsage = 2,
    kFileFailure = 3,  // the ROM, or the file an export writes, could not be read or written
};

// What diff returns when the tables differ, as diff and cmp do.
inline constexpr int kTablesDiffer = 1;

enum class Format { Csv, Json };

// The largest input an import reads: a full table file is under 10 KiB, so anything past
// this is no table, and reading on would let an endless input take all memory.
inline constexpr std::size_t kLargestInput = 1024 * 1024;

// The most problems an import lists; the rest it only counts.
inline constexpr std::size_t kMostProblemsShown = 20;

// "-" names standard input or output where a file is read or written.
inline constexpr const char* kStandardStream = "-";

// Where a command reads standard input, writes its data and writes its messages.
struct Streams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// Each command's options, which a call names by member ({.romPath = rom}); every member has
// an initializer so that g++ does not warn of the members a call leaves out.
struct ShowOptions {
    std::string romPath{};
    std::optional<int> chapter{};  // both tables without one
};

struct ExportOptions {
    std::string romPath{};
    std::optional<int> chapter{};
    Format format = Format::Csv;
    std::string outputPath = kStandardStream;
};

struct ImportOptions {
    std::string romPath{};
    std::string inputPath{};
    // Without one, a file name ending in ".json" is read as JSON and any other as CSV.
    std::optional<Format> format{};
    bool dryRun = false;
    // Where set, the ROM is left untouched and the patch of what the import would change is
    // written there instead, in `patchFormat` or else the one its name ends in.
    std::string patchPath{};
    std::optional<PatchFormat> patchFormat{};
};

struct DiffOptions {
    std::string originalPath{};
    std::string modifiedPath{};
    std::optional<Format> format{};  // blocks for a terminal without one
};

struct PatchOptions {
    std::string originalPath{};
    std::string modifiedPath{};
    std::string outputPath{};
    std::optional<PatchFormat> format{};  // else the one the output's name ends in
};

int Show(platform::FileSystem& files, const ShowOptions& options, const Streams& streams);

int Export(platform::FileSystem& files, const ExportOptions& options, const Streams& streams);

int Import(platform::FileSystem& files, const ImportOptions& options, const Streams& streams);

// The matches that differ between two ROM images. kDone when the tables are the same,
// kTablesDiffer when not.
int Diff(platform::FileSystem& files, const DiffOptions& options, const Streams& streams);

// Writes the patch that turns ORIGINAL's tables into MODIFIED's, and nothing else of
// MODIFIED, into the output ("-" for standard output), whole or not at all.
int Patch(platform::FileSystem& files, const PatchOptions& options, const Streams& streams);

}  // namespace tables
