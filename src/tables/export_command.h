// export: the tables as a CSV or JSON file that import reads back.
#pragma once

#include <optional>
#include <string>

#include "platform/file_system.h"
#include "tables/command_types.h"
#include "tables/match_table.h"

namespace tables {

struct ExportOptions {
    std::string romPath{};
    std::optional<int> chapter{};
    Format format = Format::Csv;
    std::string outputPath = kStandardStream;
};

// The bytes of the exported file.
std::string ExportText(const MatchList& matches, Format format);

int Export(platform::FileSystem& files, const ExportOptions& options, const Streams& streams);

}  // namespace tables
