// The columns of a match row, named alike in CSV headers and JSON keys: the table, the
// match number, the informational offset, and each contender's monster and odds.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tables {

inline constexpr std::array<std::string_view, 11> kColumns = {
    "table", "match", "offset", "monster1", "odds1", "monster2", "odds2", "monster3", "odds3", "monster4", "odds4",
};

// The one column a row may leave out.
inline constexpr std::string_view kOffsetColumn = "offset";

std::string MonsterColumn(int contender);  // contender from 0
std::string OddsColumn(int contender);

// The place of `column` (a name as kColumns has it) in kColumns; kColumns.size() for none.
constexpr std::size_t ColumnIndex(std::string_view column)
{
    std::size_t index = 0;
    while (index < kColumns.size() && kColumns[index] != column) ++index;
    return index;
}

// The place in kColumns of the column `name` names in any letter case; none where it names none.
std::optional<std::size_t> ColumnNamed(std::string_view name);

// The columns a row must have that it lacks, in column order; `present` tells for each column
// of kColumns whether the row has it.
std::vector<std::string_view> MissingColumns(const std::array<bool, kColumns.size()>& present);

// "missing columns monster4, odds4" for the problem report; `noun` is "column" for CSV and
// "key" for JSON.
std::string MissingColumnsMessage(const std::vector<std::string_view>& missing, std::string_view noun);

}  // namespace tables
