// Both match tables of a ROM image as one value: how a match is named (table and match
// number from 1), how a table is named on the command line, and the reading of the tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/open_file.h"
#include "rom/casino_record.h"
#include "rom/match_tables.h"

namespace tables {

// The table whose name is `name`, letter case ignored.
std::optional<rom::TableId> TableNamed(std::string_view name);

struct Match {
    rom::TableId table;
    int number;  // from 1
    rom::CasinoRecord record;
};

// Every match of the chosen tables, in table order and then by number.
using MatchList = std::vector<Match>;

// Opens the ROM at `path` for the whole of one command. Throws platform::PlatformError,
// saying why, unless the editor would take the file for a ROM image.
platform::OpenFile OpenRom(platform::FileSystem& files, const std::string& path, platform::FileAccess access);

// Reads each chosen table (all when `chapter` is empty) from the open ROM in one
// positioned read. Throws platform::PlatformError when it cannot be read.
MatchList ReadMatchTables(const platform::OpenFile& rom, std::optional<int> chapter = std::nullopt);

// The same from the ROM at `path`, opened for reading. Throws platform::PlatformError
// when the file is missing, too short to be a ROM image, or cannot be read.
MatchList ReadMatchTables(platform::FileSystem& files, const std::string& path,
                          std::optional<int> chapter = std::nullopt);

}  // namespace tables
