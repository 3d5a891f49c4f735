// CSV text (RFC 4180) as records of fields, each field with the byte offset of its first
// character (the opening quote of a quoted field). Rows may end in CRLF, LF or CR; blank
// lines are skipped; spaces belong to the field they are in. The separator may be another
// than the comma, as spreadsheets write in many locales.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/line_index.h"
#include "tables/problem.h"

namespace tables {

struct CsvField {
    std::string text;
    std::size_t at = 0;
};

struct CsvRecord {
    std::vector<CsvField> fields;
    std::size_t at = 0;
};

// Hands each record to `take` as soon as it is read, in one CsvRecord whose buffers the next
// record reuses: a file of any length is never held as fields. Fields are separated by
// `separator`; the reading begins at byte `from`, past a line that holds no record. A
// malformed quote ends the reading, since nothing after it can be split into fields surely,
// and is returned, placed by `lines`, an index of `text`.
std::optional<Problem> ReadCsv(std::string_view text, const LineIndex& lines, char separator, std::size_t from,
                               const std::function<void(const CsvRecord&)>& take);

}  // namespace tables
