// Letter case ignored for ASCII letters alone: the bytes next to them in the code table and
// every byte of a UTF-8 character stay as they are.
#include <gtest/gtest.h>

#include <string>

#include "platform/letter_case.h"

namespace {

TEST(LetterCase, LowersTheAsciiLettersAlone)
{
    // "\xC3\x89" is É; a lone 0xC9 is É in Latin-1, which a locale's tolower would lower.
    EXPECT_EQ(platform::LowerAscii("@AZ[`az{ King SLIME \xC3\x89\xC9"), "@az[`az{ king slime \xC3\x89\xC9");
    EXPECT_EQ(platform::LowerAscii(""), "");
}

TEST(LetterCase, ComparesIgnoringTheCaseOfAsciiLettersOnly)
{
    EXPECT_TRUE(platform::EqualIgnoringCase("Chapter 5", "cHAPTER 5"));
    EXPECT_FALSE(platform::EqualIgnoringCase("Chapter", "Chapter 5"));
    EXPECT_FALSE(platform::EqualIgnoringCase("@", "`"));                // 'A' - 1 and 'a' - 1
    EXPECT_FALSE(platform::EqualIgnoringCase("\xC3\x89", "\xC3\xA9"));  // É and é

    EXPECT_FALSE(platform::LessIgnoringCase("apple", "APPLE"));
    EXPECT_FALSE(platform::LessIgnoringCase("APPLE", "apple"));
    EXPECT_TRUE(platform::LessIgnoringCase("Apple", "bat"));
    EXPECT_TRUE(platform::LessIgnoringCase("bat", "Cat"));
    EXPECT_TRUE(platform::LessIgnoringCase("Bat", "Bath"));
    // '_' lies between the upper- and lower-case letters: before them once folded to lower case.
    EXPECT_TRUE(platform::LessIgnoringCase("_", "Zebra"));
    // Bytes of UTF-8 characters count as unsigned, after every ASCII letter.
    EXPECT_TRUE(platform::LessIgnoringCase("Zebra", "\xC3\x89mile"));
}

}  // namespace
