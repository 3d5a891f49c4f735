// The three things the tool does: show, export and import both match tables. Each writes
// data to `out` and messages to `err`, and returns the process's exit status.
#pragma once

#include <cstddef>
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

int Show(platform::FileSystem& files, const std::string& romPath, std::optional<int> chapter, std::ostream& out,
         std::ostream& err);

int Export(platform::FileSystem& files, const std::string& romPath, std::optional<int> chapter, Format format,
           const std::string& outputPath, std::ostream& out, std::ostream& err);

// Without a format, a file name ending in ".json" is read as JSON and any other as CSV.
int Import(platform::FileSystem& files, const std::string& romPath, const std::string& inputPath,
           std::optional<Format> format, bool dryRun, std::ostream& out, std::ostream& err);

// Checks the input file as Import does, then writes the patch of what Import would change
// into `patchPath` and leaves the ROM untouched.
int ImportAsPatch(platform::FileSystem& files, const std::string& romPath, const std::string& inputPath,
                  std::optional<Format> format, PatchFormat patchFormat, const std::string& patchPath,
                  std::ostream& out, std::ostream& err);

// The matches that differ between two ROM images: blocks for a terminal without a format,
// else CSV or JSON rows. kDone when the tables are the same, kTablesDiffer when not.
int Diff(platform::FileSystem& files, const std::string& originalPath, const std::string& modifiedPath,
         std::optional<Format> format, std::ostream& out, std::ostream& err);

// Writes the patch that turns ORIGINAL's tables into MODIFIED's, and nothing else of
// MODIFIED, into `patchPath` ("-" for standard output), whole or not at all.
int Patch(platform::FileSystem& files, const std::string& originalPath, const std::string& modifiedPath,
          PatchFormat patchFormat, const std::string& patchPath, std::ostream& out, std::ostream& err);

}  // namespace tables
