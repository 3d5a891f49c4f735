// The three things the tool does: show, export and import both match tables. Each writes
// data to `out` and messages to `err`, and returns the process's exit status.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "platform/file_system.h"

namespace tables {

enum ExitStatus : int {
    kDone = 0,
    kBadInput = 1,
    kBadUsage = 2,
    kFileFailure = 3,  // the ROM, or the file an export writes, could not be read or written
};

enum class Format { Csv, Json };

// "-" names standard input or output where a file is read or written.
inline constexpr const char* kStandardStream = "-";

int Show(platform::FileSystem& files, const std::string& romPath, std::optional<int> chapter, std::ostream& out,
         std::ostream& err);

int Export(platform::FileSystem& files, const std::string& romPath, std::optional<int> chapter, Format format,
           const std::string& outputPath, std::ostream& out, std::ostream& err);

// Without a format, a file name ending in ".json" is read as JSON and any other as CSV.
int Import(platform::FileSystem& files, const std::string& romPath, const std::string& inputPath,
           std::optional<Format> format, bool dryRun, std::ostream& out, std::ostream& err);

}  // namespace tables
