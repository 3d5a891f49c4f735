// Byte offsets as lines and columns: every kind of line end, and columns that count
// characters however far along a long line they lie.
#include <gtest/gtest.h>

#include <string>

#include "tables/line_index.h"

namespace {

using tables::LineIndex;
using tables::TextPosition;

TEST(LineIndex, LfCrlfAndALoneCrEachEndOneLine)
{
    const std::string text = "ab\ncd\r\nef\rg\r";
    const LineIndex lines(text);
    EXPECT_EQ(lines.PositionOf(0), (TextPosition{1, 1}));
    EXPECT_EQ(lines.PositionOf(2), (TextPosition{1, 3}));  // the LF ends line 1
    EXPECT_EQ(lines.PositionOf(3), (TextPosition{2, 1}));
    EXPECT_EQ(lines.PositionOf(6), (TextPosition{2, 4}));  // the LF of CRLF is still line 2
    EXPECT_EQ(lines.PositionOf(7), (TextPosition{3, 1}));
    EXPECT_EQ(lines.PositionOf(10), (TextPosition{4, 1}));  // after the lone CR
    EXPECT_EQ(lines.PositionOf(12), (TextPosition{5, 1}));  // the end, after a CR at the end
}

// A line of two-byte characters long enough to cross many of the index's blocks, starting
// on an odd byte so that characters straddle their edges; then a line of one-byte ones.
TEST(LineIndex, ColumnsCountCharactersAlongAndAfterALongLine)
{
    constexpr int kWide = 1000;
    constexpr int kLast = 700;
    const std::string text = "x\n-" + [] {
        std::string wide;
        for (int k = 0; k < kWide; ++k) wide += "\xC3\xA9";
        return wide;
    }() + "\r\n" + std::string(kLast, 'a');
    const LineIndex lines(text);
    const std::size_t wideStart = 3;
    for (int k = 0; k <= kWide; ++k) {
        ASSERT_EQ(lines.PositionOf(wideStart + 2 * k), (TextPosition{2, k + 2})) << k;
    }
    const std::size_t lastStart = wideStart + 2 * kWide + 2;
    for (int k = 0; k <= kLast; ++k) {
        ASSERT_EQ(lines.PositionOf(lastStart + k), (TextPosition{3, k + 1})) << k;
    }
}

TEST(LineIndex, PlacesTheEndOfATextOfAnyLength)
{
    for (std::size_t length = 0; length <= 300; ++length) {
        const std::string text(length, 'a');
        const LineIndex lines(text);
        ASSERT_EQ(lines.PositionOf(length), (TextPosition{1, static_cast<int>(length) + 1})) << length;
    }
}

}  // namespace
