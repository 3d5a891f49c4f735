// Both match tables of a ROM image as one value: which tables there are, how a match is
// named (table and match number from 1), and the reading of both tables from a file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/open_file.h"
#include "rom/casino_record.h"
#include "rom/rom_layout.h"

namespace tables {

enum class TableId { Chapter5, Chapter2 };

struct TableLayout {
    TableId id;
    std::string_view name;  // as a table column holds it
    int chapter;            // as --chapter names it
    std::int32_t firstOffset;
    std::int32_t recordCount;
};

// In the order the tools list them: the Chapter 5 table first, as the editor starts there.
inline constexpr std::array<TableLayout, 2> kTables = {{
    {TableId::Chapter5, "Chapter 5", 5, rom::kChapter5TableOffset, rom::kChapter5RecordCount},
    {TableId::Chapter2, "Chapter 2", 2, rom::kChapter2TableOffset, rom::kChapter2RecordCount},
}};

const TableLayout& LayoutOf(TableId id);

// The table whose name is `name`, letter case ignored.
std::optional<TableId> TableNamed(std::string_view name);

// The file offset of match `number` (from 1) of a table.
std::int32_t OffsetOf(TableId table, int number);

struct Match {
    TableId table;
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
