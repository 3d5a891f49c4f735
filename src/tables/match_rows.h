// The values of an import file's rows checked against the tables: each row becomes the
// match it names with the record it asks for, or problems at the values that are wrong.
#pragma once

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

}  // namespace tables
