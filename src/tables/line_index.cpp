#include "tables/line_index.h"

#include <algorithm>

namespace tables {

LineIndex::LineIndex(std::string_view text) : text_(text), lineStarts_{0}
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
    const std::string_view before = text_.substr(lineStarts_[line - 1], offset - lineStarts_[line - 1]);
    const auto characters = std::count_if(before.begin(), before.end(), [](char c) { return !IsUtf8Continuation(c); });
    return {static_cast<int>(line), static_cast<int>(characters + 1)};
}

}  // namespace tables
