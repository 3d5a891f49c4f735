/*
 * Builds running character counts over a text once, so that a byte offset becomes a line and
 * column by a binary search and a short scan. The constructor fills the tables; PositionOf and
 * CharactersBefore only read them.
 */
#include "tables/line_index.h"

#include <algorithm>

namespace tables {
namespace {

constexpr std::size_t kBlockSize = 32;

std::size_t CharacterStarts(std::string_view bytes)
{
    return static_cast<std::size_t>(
        std::count_if(bytes.begin(), bytes.end(), [](char c) { return !IsUtf8Continuation(c); }));
}

}  // namespace

LineIndex::LineIndex(std::string_view text) : text_(text), lineStarts_{0}, charactersBeforeBlock_{0}
{
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n' || (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n'))) {
            lineStarts_.push_back(at + 1);
        }
    }
    // Runs up to and including text.size(), so an offset at the end of a 64-byte text still finds
    // its entry, block 2. The line counts below are computed from these, so this loop comes first.
    for (std::size_t block = kBlockSize; block <= text.size(); block += kBlockSize) {
        charactersBeforeBlock_.push_back(charactersBeforeBlock_.back() +
                                         CharacterStarts(text.substr(block - kBlockSize, kBlockSize)));
    }
    charactersBeforeLine_.reserve(lineStarts_.size());
    for (const std::size_t start : lineStarts_) charactersBeforeLine_.push_back(CharactersBefore(start));
}

std::size_t LineIndex::CharactersBefore(std::size_t offset) const
{
    const std::size_t block = offset / kBlockSize;
    // Offset 70 takes the count stored for block 2 and scans only bytes 64 to 69.
    return charactersBeforeBlock_[block] + CharacterStarts(text_.substr(block * kBlockSize, offset % kBlockSize));
}

TextPosition LineIndex::PositionOf(std::size_t offset) const
{
    const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    const auto line = static_cast<std::size_t>(after - lineStarts_.begin());
    const std::size_t characters = CharactersBefore(offset) - charactersBeforeLine_[line - 1];
    return {static_cast<int>(line), static_cast<int>(characters + 1)};
}

}  // namespace tables
