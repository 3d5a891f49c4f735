/*
 * Builds and recognises the column names that rows are keyed by, and words the message for absent
 * ones.
 */
#include "tables/table_columns.h"

#include <algorithm>

#include "platform/letter_case.h"

namespace tables {

// Contender 0 gives "monster1".
std::string MonsterColumn(int contender) { return "monster" + std::to_string(contender + 1); }

std::string OddsColumn(int contender) { return "odds" + std::to_string(contender + 1); }

std::string ColumnNamed(std::string_view name)
{
    const std::string lower = platform::LowerAscii(name);
    // The names in kColumns are lower case, so only the lowered name can match.
    return std::find(kColumns.begin(), kColumns.end(), lower) != kColumns.end() ? lower : std::string();
}

std::string MissingColumnsMessage(const std::vector<std::string_view>& missing, std::string_view noun)
{
    // One missing "odds4" with the noun "key" gives "missing key odds4"; any other count takes the
    // plural.
    std::string message = "missing " + std::string(noun) + (missing.size() == 1 ? " " : "s ");
    for (std::size_t k = 0; k < missing.size(); ++k) {
        if (k > 0) message += ", ";
        message += missing[k];
    }
    return message;
}

}  // namespace tables
