// CSV text (RFC 4180) as records of fields, each field with the position of its first
// character (the opening quote of a quoted field). Rows may end in CRLF, LF or CR; blank
// lines are skipped; spaces belong to the field they are in. The separator may be another
// than the comma, as spreadsheets write in many locales.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/problem.h"

namespace tables {

struct CsvField {
    std::string text;
    TextPosition position;
};

struct CsvRecord {
    std::vector<CsvField> fields;
    TextPosition position;
};

struct CsvText {
    // Every record up to the first malformed quote, if there is one.
    std::vector<CsvRecord> records;
    // A malformed quote ends the reading: nothing after it can be split into fields surely.
    std::optional<Problem> problem;
};

// Fields are separated by `separator`. The reading begins at byte `from`, past a line that
// holds no record; places count from the start of `text`.
CsvText ReadCsv(std::string_view text, char separator = ',', std::size_t from = 0);

}  // namespace tables
