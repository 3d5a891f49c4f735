#include "tables/line_index.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace tables {
namespace {

constexpr std::size_t kBlockSize = 32;

std::size_t CharacterStarts(std::string_view bytes)
{
    return static_cast<std::size_t>(
        std::count_if(bytes.begin(), bytes.end(), [](char c) { return !IsUtf8Continuation(c); }));
}

// CharacterStarts of a whole block, eight bytes at a time: a byte continues a character
// where its top bit is set and the next one is not. Counting every byte of a file of the
// largest size took most of the index's building.
std::size_t CharacterStartsInBlock(const char* block)
{
    constexpr std::uint64_t kTopBits = 0x8080808080808080u;
    std::size_t continuations = 0;
    for (std::size_t at = 0; at < kBlockSize; at += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, block + at, sizeof word);
        continuations += static_cast<std::size_t>(std::popcount(word & kTopBits & ~(word << 1)));
    }
    return kBlockSize - continuations;
}

}  // namespace

LineIndex::LineIndex(std::string_view text) : text_(text) {}

void LineIndex::Build() const
{
    lineStarts_.push_back(0);
    // Each line end found by find, which searches far faster than a test of every byte.
    std::size_t lf = text_.find('\n');
    std::size_t cr = text_.find('\r');
    while (lf != std::string_view::npos || cr != std::string_view::npos) {
        const std::size_t end = std::min(lf, cr);
        // A CR just before an LF ends the same line as the LF.
        if (end == cr && cr + 1 != lf) lineStarts_.push_back(cr + 1);
        if (end == lf) lineStarts_.push_back(lf + 1);
        if (end == lf) lf = text_.find('\n', lf + 1);
        if (end == cr) cr = text_.find('\r', cr + 1);
    }
    charactersBeforeBlock_.push_back(0);
    for (std::size_t block = kBlockSize; block <= text_.size(); block += kBlockSize) {
        charactersBeforeBlock_.push_back(charactersBeforeBlock_.back() +
                                         CharacterStartsInBlock(text_.data() + block - kBlockSize));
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
    if (lineStarts_.empty()) Build();
    const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    const auto line = static_cast<std::size_t>(after - lineStarts_.begin());
    const std::size_t characters = CharactersBefore(offset) - charactersBeforeLine_[line - 1];
    return {static_cast<int>(line), static_cast<int>(characters + 1)};
}

}  // namespace tables
