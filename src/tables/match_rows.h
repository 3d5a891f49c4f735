// The values of an import file's rows checked against the tables: each row becomes the
// match it names with the record it asks for, or problems at the values that are wrong.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rom/casino_record.h"
#include "tables/ignored_columns.h"
#include "tables/input_rows.h"
#include "tables/line_index.h"
#include "tables/match_table.h"
#include "tables/problem.h"

namespace tables {

struct MatchRow {
    rom::TableId table;
    int number;  // from 1
    rom::CasinoRecord record;
};

struct CheckedRows {
    std::vector<MatchRow> rows;
    // In file order; at one place, those of the form before those of the values.
    std::vector<Problem> problems;
    IgnoredColumns ignored;
};

// Checks each row as its reader hands it on, keeping only the matches and the problems: a
// row is forgotten once checked. Problems are placed by `lines`, an index of the text read.
class RowCheck final : public InputSink {
public:
    explicit RowCheck(const LineIndex& lines);
    ~RowCheck();
    RowCheck(const RowCheck&) = delete;
    RowCheck& operator=(const RowCheck&) = delete;

    void TakeRow(const InputRow& row) override;
    void TakeProblem(Problem problem) override;
    void TakeIgnoredColumn(std::string_view name, TextPosition position) override;

    // What the rows came to, the problems in file order; once, after the reading.
    CheckedRows Take();

private:
    class Checker;

    CheckedRows checked_;
    std::unique_ptr<Checker> checker_;
    // The byte offset of the row that named each match first.
    std::map<std::pair<rom::TableId, int>, std::size_t> seen_;
};

// The odds that `value`, in the column named `column` ("odds2"), holds as a row's check takes
// them, or the words of the problem with it: for a front end that takes one value at a time.
struct OddsValue {
    std::optional<std::uint8_t> odds;
    std::string problem;
};
OddsValue ReadOddsValue(const InputValue& value, std::string_view column);

}  // namespace tables
