#include <gtest/gtest.h>

#include <random>
#include <string>

#include "harness/case_name.h"
#include "harness/property_seed.h"
#include "platform/path_text.h"

namespace {

using platform::PathBytes;
using platform::PathText;

struct PathCase {
    const char* name;
    std::string bytes;
    std::u16string text;
};

const PathCase kCases[] = {
    {"ASCII", "/roms/DW4Hack.nes", u"/roms/DW4Hack.nes"},
    {"UTF-8 letters", "R\xC3\xB6m \xE3\x83\x8F.nes", u"R\u00F6m \u30CF.nes"},
    {"a character beyond the basic plane", "\xF0\x9F\x90\x89.nes", u"\U0001F409.nes"},
    // Its low surrogate lies in the range of the escapes, and stays a part of the pair.
    {"a pair whose low half looks like an escape", "\xF0\x9F\x92\x80", u"\U0001F480"},
    {"a byte that is not UTF-8", "bad\xFF.nes", u"bad\xDCFF.nes"},
    {"the replacement character itself", "bad\xEF\xBF\xBD.nes", u"bad\uFFFD.nes"},
    {"a cut sequence", "a\xC3", u"a\xDCC3"},
    {"an overlong slash", "\xC0\xAF", u"\xDCC0\xDCAF"},
    {"an encoded surrogate", "\xED\xB2\x80", u"\xDCED\xDCB2\xDC80"},
    {"a code point past U+10FFFF", "\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80"},
    {"a stray continuation byte", "\x80x", u"\xDC80x"},
};

class PathTextTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathTextTest, ShowsEveryByteAndGivesItBack)
{
    EXPECT_EQ(PathText(GetParam().bytes), GetParam().text);
    EXPECT_EQ(PathBytes(GetParam().text), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Paths, PathTextTest, ::testing::ValuesIn(kCases), harness::CaseName());

// Two names that differ in one byte that is not UTF-8 stay two texts, and neither is the
// name with U+FFFD in that place.
TEST(PathText, NamesThatDifferInAnInvalidByteStayApart)
{
    EXPECT_NE(PathText("bad\xFF.nes"), PathText("bad\xFE.nes"));
    EXPECT_NE(PathText("bad\xFF.nes"), PathText("bad\xEF\xBF\xBD.nes"));
}

// What the user types is taken as it shows: a surrogate left unpaired by the typing is no
// byte of its own.
TEST(PathText, ALoneSurrogateOutsideTheEscapesIsTheReplacementCharacter)
{
    EXPECT_EQ(PathBytes(u"a\xD800"
                        u"b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(PathBytes(u"\xDC7F"), "\xEF\xBF\xBD");
}

TEST(PathText, AnyBytesComeBackUnchanged)
{
    const std::uint64_t seed = harness::PropertySeed();
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 24);
    for (int run = 0; run < 20000; ++run) {
        std::string bytes(static_cast<std::size_t>(length(random)), '\0');
        // Mostly bytes from 0x80 up, where UTF-8 sequences and their faults lie.
        for (char& c : bytes) c = static_cast<char>(byte(random) | (run % 4 == 0 ? 0 : 0x80));
        ASSERT_EQ(PathBytes(PathText(bytes)), bytes) << harness::PropertySeedReplay(seed);
    }
}

}  // namespace
