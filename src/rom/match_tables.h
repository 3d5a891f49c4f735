// The game's two tables of casino matches as one list: each table's name, the chapter it
// belongs to, where its first record lies and how many records it holds.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "rom/rom_layout.h"

namespace rom {

enum class TableId { Chapter5, Chapter2 };

struct TableLayout {
    TableId id;
    std::string_view name;  // as the editor announces it and a table column holds it
    int chapter;
    std::int32_t firstOffset;
    std::int32_t recordCount;
};

// Chapter 5's table first: the editor starts there, and the tools list it first.
inline constexpr std::array<TableLayout, 2> kTables = {{
    {TableId::Chapter5, "Chapter 5", 5, kChapter5TableOffset, kChapter5RecordCount},
    {TableId::Chapter2, "Chapter 2", 2, kChapter2TableOffset, kChapter2RecordCount},
}};

constexpr const TableLayout& LayoutOf(TableId id)
{
    return *std::find_if(kTables.begin(), kTables.end(), [id](const TableLayout& t) { return t.id == id; });
}

// The file offset of match `number` (from 1) of a table.
constexpr std::int32_t OffsetOf(TableId table, int number)
{
    return LayoutOf(table).firstOffset + (number - 1) * kRecordSize;
}

// Where a record lies among the tables: its table, and its number there from 1.
struct TablePlace {
    const TableLayout* table;
    int number;
};

// The place of the record at `offset`; none where no table's record starts there.
std::optional<TablePlace> PlaceOf(std::int32_t offset);

}  // namespace rom
