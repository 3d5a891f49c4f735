// Contenders as text: roster names exactly, "#" forms for unnamed IDs, the empty text for
// no monster, and the lookup that reads them back with suggestions for unknown names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/letter_case.h"
#include "platform/number_text.h"
#include "tables/contender_text.h"

namespace {

using tables::ContenderText;
using tables::LookUpContender;

TEST(ContenderText, NamesNamedIdsHashesUnnamedOnesAndLeavesNoMonsterEmpty)
{
    EXPECT_EQ(ContenderText(0), "Slime");
    // IDs 0 and 4 are both Slimes, so the second carries a qualifier; without it the text could
    // not be read back to one ID.
    EXPECT_EQ(ContenderText(4), "Slime (King Slime)");
    EXPECT_EQ(ContenderText(48), "King Slime");
    EXPECT_EQ(ContenderText(194), "Bakor");
    EXPECT_EQ(ContenderText(195), "#C3");
    EXPECT_EQ(ContenderText(200), "#C8");
    EXPECT_EQ(ContenderText(254), "#FE");
    EXPECT_EQ(ContenderText(255), "");
}

TEST(ContenderText, EveryIdReadsBackFromItsTextAndFromItsHashFormInEitherCase)
{
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
    // never end.
    for (int id = 0; id < 256; ++id) {
        const auto byte = static_cast<std::uint8_t>(id);
        // This covers 255 as well: its text is empty, and the empty text must read back as 255
        // rather than as an unknown name.
        EXPECT_EQ(LookUpContender(ContenderText(byte)).id, byte) << id;
        std::string digits = platform::HexText(byte);
        // Pads a single digit to two, so 7 becomes "07"; two digits get no zero. The lookup takes
        // no shorter form, as "#C" in the next test shows.
        digits.insert(0, 2 - digits.size(), '0');
        EXPECT_EQ(LookUpContender("#" + digits).id, byte) << id;
        EXPECT_EQ(LookUpContender(platform::LowerAscii("#" + digits)).id, byte) << id;
    }
}

TEST(ContenderText, NamesMatchInAnyLetterCaseButNothingElseLoose)
{
    EXPECT_EQ(LookUpContender("KING SLIME").id, 48);
    EXPECT_EQ(LookUpContender("slime (king slime)").id, 4);
    EXPECT_EQ(LookUpContender("bAlZaCk-cHaPtEr 5").id, 181);
    EXPECT_EQ(LookUpContender("man o' war").id, 57);
    // Spaces and line ends are not trimmed, part of a name is not enough, and a hash form needs
    // exactly two hex digits: "#1FF" is too long, and a sign or space does not count as a digit.
    for (const char* text : {"Slime ", " Slime", "Slim", "#C", "#C8 ", "#G0", "C8", "#1FF", "# C8", "#+1", "#-1", "#1 ",
                             "#1x", "Slime\n"}) {
        EXPECT_EQ(LookUpContender(text).id, std::nullopt) << text;
    }
}

struct SuggestionCase {
    const char* text;
    std::vector<std::string> closestFirst;  // the suggestions must begin with these
};

TEST(ContenderText, AnUnknownNameSuggestsTheClosestRosterNames)
{
    // A rejected text can still be one edit from a name, as "Slime " is. "Keeleon" fits two names
    // equally, so their order is fixed here, while the last two texts are too far from any name to
    // get a suggestion.
    const std::vector<SuggestionCase> cases = {
        {"Slme", {"Slime"}},
        {"kingslime", {"King Slime"}},
        {"Slime ", {"Slime"}},
        {"Keeleon", {"Keeleon-Chapter 4", "Keeleon-Chapter 5"}},
        {"metal slim", {"Metal Slime"}},
        {"Qwerty", {}},
        {"zzzzzzzzzzzz", {}},
    };
    for (const SuggestionCase& c : cases) {
        const auto lookup = LookUpContender(c.text);
        EXPECT_EQ(lookup.id, std::nullopt) << c.text;
        EXPECT_LE(lookup.closestNames.size(), 3u) << c.text;
        // ASSERT rather than EXPECT, because the loop below indexes closestNames up to this size
        // and would run past its end.
        ASSERT_GE(lookup.closestNames.size(), c.closestFirst.size()) << c.text;
        // An empty list of expected names would be satisfied by any suggestions, so these cases
        // need their own check that none are given.
        if (c.closestFirst.empty()) {
            EXPECT_TRUE(lookup.closestNames.empty()) << c.text;
        }
        for (std::size_t k = 0; k < c.closestFirst.size(); ++k) {
            EXPECT_EQ(lookup.closestNames[k], c.closestFirst[k]) << c.text;
        }
    }
}

}  // namespace
