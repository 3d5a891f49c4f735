/*
 * Spells the contender columns, looks a column up by name and words the report of those a row
 * lacks, all against the order of kColumns.
 */
#include "tables/table_columns.h"

#include <algorithm>

#include "platform/letter_case.h"

namespace tables {

std::string MonsterColumn(int contender) { return "monster" + std::to_string(contender + 1); }

std::string OddsColumn(int contender) { return "odds" + std::to_string(contender + 1); }

std::optional<std::size_t> ColumnNamed(std::string_view name)
{
    // Lowering the name alone is enough, since kColumns is all lower case: "Odds1" gives 4.
    const std::size_t index = ColumnIndex(platform::LowerAscii(name));
    if (index == kColumns.size()) return std::nullopt;
    return index;
}

std::vector<std::string_view> MissingColumns(const std::array<bool, kColumns.size()>& present)
{
    std::vector<std::string_view> missing;
    for (std::size_t k = 0; k < kColumns.size(); ++k) {
        // The offset is skipped whatever `present` says, so a row without it is complete.
        if (kColumns[k] != kOffsetColumn && !present[k]) missing.push_back(kColumns[k]);
    }
    return missing;
}

std::string MissingColumnsMessage(const std::vector<std::string_view>& missing, std::string_view noun)
{
    std::string message = "missing " + std::string(noun) + (missing.size() == 1 ? " " : "s ");
    for (std::size_t k = 0; k < missing.size(); ++k) {
        if (k > 0) message += ", ";
        message += missing[k];
    }
    return message;
}

}  // namespace tables
