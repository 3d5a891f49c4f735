// Turns byte offsets in a text into lines and columns. A line ends at LF, CRLF or a lone CR;
// a column counts characters of the UTF-8 text, not bytes.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "tables/problem.h"

namespace tables {

class LineIndex {
public:
    explicit LineIndex(std::string_view text);

    TextPosition PositionOf(std::size_t offset) const;

private:
    std::string_view text_;  // which outlives the index
    std::vector<std::size_t> lineStarts_;
};

}  // namespace tables
