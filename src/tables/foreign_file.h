// What an import file is when its first bytes show that it holds no table text: a patch, a
// ROM image given in the table file's place, a spreadsheet's workbook. Reading one as CSV
// would only quote its bytes back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tables {

// The one problem to report for such a file, saying what it is; nothing for any other.
std::optional<std::string> ForeignFileProblem(std::string_view bytes);

}  // namespace tables
