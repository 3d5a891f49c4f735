// The two import formats read into rows of named values: CSV with a header row naming the
// columns, and JSON as an array of objects whose keys name them. Each reports every
// problem of form it finds (a malformed quote, a syntax error, an unknown or missing
// column), each at its position; the values themselves are checked later.
#pragma once

#include <string_view>

#include "tables/input_rows.h"

namespace tables {

InputDocument ReadCsvDocument(std::string_view text);

InputDocument ReadJsonDocument(std::string_view text);

}  // namespace tables
