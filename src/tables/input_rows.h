// An import file's rows as its reader hands them on, whether CSV or JSON: named values,
// each with the byte offset where it stands, before any value is checked against the tables.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "tables/problem.h"
#include "tables/table_columns.h"

namespace tables {

struct InputValue {
    std::string text;
    // A CSV field may be read either way; a JSON value is a string or a number, or neither.
    bool isText = true;
    bool isNumber = true;
    std::size_t at = 0;
};

struct InputRow {
    std::size_t at = 0;
    // By column, in the order of kColumns; none where the row has no such column.
    std::array<std::optional<InputValue>, kColumns.size()> values;
};

// Takes what a reader finds, in the order it finds it: each row as soon as it is read, each
// problem of form (a malformed quote, a syntax error, a missing column), and each column that
// names nothing a match has, which the rows leave out. Only what the rows are checked into
// is kept, so a reader may reuse a row for the next.
class InputSink {
public:
    virtual void TakeRow(const InputRow& row) = 0;
    virtual void TakeProblem(Problem problem) = 0;
    virtual void TakeIgnoredColumn(std::string_view name, TextPosition position) = 0;

protected:
    ~InputSink() = default;
};

}  // namespace tables
