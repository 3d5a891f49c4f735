// Turns byte offsets in a text into lines and columns. A line ends at LF, CRLF or a lone CR;
// a column counts characters of the UTF-8 text, not bytes. The index is built at the first
// place asked for, so a text whose reading finds no problem never pays for it.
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
    void Build() const;
    // Characters that start before `offset`.
    std::size_t CharactersBefore(std::size_t offset) const;

    std::string_view text_;  // which outlives the index
    mutable std::vector<std::size_t> lineStarts_;
    // The characters before each block of kBlockSize bytes and before each line: a column
    // is counted over one block at most, not along its whole line, since a hostile file may
    // be one long line.
    mutable std::vector<std::size_t> charactersBeforeBlock_;
    mutable std::vector<std::size_t> charactersBeforeLine_;
};

}  // namespace tables
