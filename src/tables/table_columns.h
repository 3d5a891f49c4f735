// The columns of a match row, named alike in CSV headers and JSON keys: the table, the
// match number, the informational offset, and each contender's monster and odds.
#pragma once

#include <array>
#include <map>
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

// `name` in lower case, as rows hold it; empty when it names no column.
std::string ColumnNamed(std::string_view name);

// The columns a row must have that `present` lacks, in column order.
template <typename Value>
std::vector<std::string_view> MissingColumns(const std::map<std::string, Value>& present)
{
    std::vector<std::string_view> missing;
    for (const std::string_view column : kColumns) {
        if (column != kOffsetColumn && !present.contains(std::string(column))) missing.push_back(column);
    }
    return missing;
}

// "missing columns monster4, odds4" for the problem report; `noun` is "column" for CSV and
// "key" for JSON.
std::string MissingColumnsMessage(const std::vector<std::string_view>& missing, std::string_view noun);

}  // namespace tables
