// Text echoed into messages: whatever a terminal would act on or a reader could not see is
// escaped, everything else stays exactly as written, and a long text is cut by characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/printable_text.h"

namespace {

using platform::PrintableText;

struct Case {
    std::string text;
    std::string shown;
};

TEST(PrintableText, EscapesWhatATerminalActsOnOrAReaderCannotSee)
{
    const std::vector<Case> cases = {
        {"King Slime", "King Slime"},
        {"Slime", "Slime"},
        {"", ""},
        {"\x1B]0;owned\x07", "\\x1B]0;owned\\x07"},  // sets a terminal's title
        {"\x1B[2J\x1B[H", "\\x1B[2J\\x1B[H"},        // clears the screen
        {std::string("Sl\0ime", 6), "Sl\\0ime"},
        {"tab\there\r\n", "tab\\x09here\\x0D\\x0A"},
        {"del\x7F", "del\\x7F"},
        {"\xC2\x9B"
         "31m",
         "\\u009B31m"},  // the one-byte CSI of C1
        {"no\xC2\xA0"
         "break",
         "no\\u00A0break"},                             // no-break space
        {"zero\xE2\x80\x8Bwidth", "zero\\u200Bwidth"},  // zero-width space
        {"\xE2\x80\xAE"
         "evil",
         "\\u202Eevil"},                            // right-to-left override
        {"\xEF\xBB\xBFmark", "\\uFEFFmark"},        // byte order mark
        {"tag\xF3\xA0\x80\x81", "tag\\U000E0001"},  // language tag
        {"caf\xC3\xA9 \xE3\x82\xB9\xE3\x83\xA9\xE3\x82\xA4\xE3\x83\xA0",
         "caf\xC3\xA9 \xE3\x82\xB9\xE3\x83\xA9\xE3\x82\xA4\xE3\x83\xA0"},
        {"emoji \xF0\x9F\x90\x89", "emoji \xF0\x9F\x90\x89"},
        {"bad \xFF byte", "bad \\xFF byte"},
        {"cut \xE3\x82", "cut \\xE3\\x82"},          // a character cut short
        {"over\xC0\xAFlong", "over\\xC0\\xAFlong"},  // an overlong slash
        {"sur\xED\xA0\x80rogate", "sur\\xED\\xA0\\x80rogate"},
        {"C:\\Users\\me\\rom.nes", "C:\\Users\\me\\rom.nes"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrintableText(c.text), c.shown) << c.shown;
        EXPECT_EQ(PrintableText(PrintableText(c.text)), c.shown) << "escaped twice: " << c.shown;
    }
}

TEST(PrintableText, CutsALongTextByCharactersNotBytes)
{
    const std::vector<std::tuple<std::string, std::size_t, std::string>> cases = {
        {"King Slime", 10, "King Slime"},
        {"King Slime!", 10, "King Slime..."},
        {"", 0, ""},
        {"x", 0, "..."},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9..."},
        {"\x1B\x1B\x1B", 2, "\\x1B\\x1B..."},
        {"ab\xFF\xFF", 3, "ab\\xFF..."},
    };
    for (const auto& [text, longest, shown] : cases) EXPECT_EQ(PrintableText(text, longest), shown) << shown;
}

// A box shows each byte that is not UTF-8 as U+FFFD and leaves every character as it is.
TEST(ShownText, ReplacesEachByteThatIsNotUtf8)
{
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"/roms/DW4Hack.nes", "/roms/DW4Hack.nes"},
        {"R\xC3\xB6m \xF0\x9F\x90\x89\t.nes", "R\xC3\xB6m \xF0\x9F\x90\x89\t.nes"},
        {"bad\xFF.nes", "bad\xEF\xBF\xBD.nes"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"cut\xE3\x83", "cut\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::ShownText(c.text), c.shown) << platform::PrintableText(c.text);
}

}  // namespace
