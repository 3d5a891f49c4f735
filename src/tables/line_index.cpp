#include "tables/line_index.h"

#include <algorithm>

namespace tables {

LineIndex::LineIndex(std::string_view text) : lineStarts_{0}
{
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n' || (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n'))) {
            lineStarts_.push_back(at + 1);
        }
    }
}

TextPosition LineIndex::PositionOf(std::size_t offset) const
{
    const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    const auto line = static_cast<std::size_t>(after - lineStarts_.begin());
    return {static_cast<int>(line), static_cast<int>(offset - lineStarts_[line - 1] + 1)};
}

}  // namespace tables
