// An import file's bytes before they are read as CSV or JSON: UTF-8 text, with or without
// the byte order mark that spreadsheets write; UTF-16 and UTF-32 text, which Excel saves as
// "Unicode text", is refused with one problem that names its encoding, and so is a file that
// is no text at all, such as a patch. Its rows are checked against the tables as they are read.
#pragma once

#include <string_view>

#include "tables/match_rows.h"

namespace tables {

enum class InputSyntax { Csv, Json };

// The matches the file names and the problems found in it, in file order.
CheckedRows CheckInputText(std::string_view bytes, InputSyntax syntax);

}  // namespace tables
