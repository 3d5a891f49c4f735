// The two import formats read into rows of named values: CSV with a header row naming the
// columns, and JSON as an array of objects whose keys name them. Each hands every row, every
// problem of form and every column no match has to `sink`, placed by `lines`, an index of
// `text`; the values themselves are checked later.
#pragma once

#include <string_view>

#include "tables/input_rows.h"
#include "tables/line_index.h"

namespace tables {

void ReadCsvDocument(std::string_view text, const LineIndex& lines, InputSink& sink);

void ReadJsonDocument(std::string_view text, const LineIndex& lines, InputSink& sink);

}  // namespace tables
