// The values of an import file's rows checked against the tables: each row becomes the
// match it names with the record it asks for, or problems at the values that are wrong.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rom/casino_record.h"
#include "tables/input_rows.h"
#include "tables/match_table.h"
#include "tables/problem.h"

namespace tables {

struct MatchRow {
    rom::TableId table;
    int number;  // from 1
    rom::CasinoRecord record;
    TextPosition position;
};

struct CheckedRows {
    std::vector<MatchRow> rows;
    // Those of the document first, then those of the values; in file order.
    std::vector<Problem> problems;
};

CheckedRows CheckRows(const InputDocument& document);

// The odds that `value`, in the column named `column` ("odds2"), holds as a row's check takes
// them, or the words of the problem with it: for a front end that takes one value at a time.
struct OddsValue {
    std::optional<std::uint8_t> odds;
    std::string problem;
};
OddsValue ReadOddsValue(const InputValue& value, const std::string& column);

}  // namespace tables
