/*
 * Checks how typed text becomes numbers and how numbers become text again, from the general
 * platform functions up to the ROM offsets and odds built on them. Most tests walk a table of
 * inputs and expected results, and the failure message names the input. Unreadable text counts as
 * zero or is cut at the first bad character, while a value out of range throws a PlatformError.
 * For offsets and odds the error must also carry the reason and either the typed text or the box
 * number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/number_parse.h"
#include "platform/number_text.h"
#include "platform/platform_error.h"
#include "platform/rounding.h"
#include "rom/record_texts.h"
#include "rom/rom_layout.h"

namespace {

using platform::PlatformError;

// Leading blanks are skipped and reading stops at the first character that does not fit, so
// "1.5.3" gives 1.5 and "1e3" gives 1, since exponents are not read. After &H the digits are
// hexadecimal and unsigned: &HFFFFFFFF is 4294967295, not -1.
TEST(NumberParse, ReadsTheLeadingNumber)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"&H", 0},
        {"&H23EA4", 147108},
        {"&h23ea4", 147108},
        {"&HFFFFFFFF", 4294967295.0},
        {"&HG1", 0},
        {"&H-1", 0},
        {"", 0},
        {"abc", 0},
        {"12x", 12},
        {"2.5", 2.5},
        {"-1", -1},
        {"+7", 7},
        {"  42", 42},
        {"\t 42", 42},
        {" \t&H1F", 31},
        {"1.5.3", 1.5},
        {".5", 0.5},
        {"-", 0},
        {"007", 7},
        {"1e3", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::ParseNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberParse, BeyondTheRangeOfADoubleHugeIsInfiniteAndTinyIsZero)
{
    // This is 10 to the power of -401, far below the smallest double, and must become zero instead
    // of an error. The 400 nines below exceed the largest double, about 1.8e308, and become
    // infinite with their sign kept.
    const std::string tiny = "0." + std::string(400, '0') + "1";
    EXPECT_EQ(platform::ParseNumber(tiny), 0);
    EXPECT_EQ(platform::ParseNumber("-" + tiny + "x"), 0);
    EXPECT_EQ(rom::ReadOddsText(tiny, 0), 0);
    EXPECT_EQ(platform::ParseNumber(std::string(400, '9')), HUGE_VAL);
    EXPECT_EQ(platform::ParseNumber("-00" + std::string(400, '9') + ".5"), -HUGE_VAL);
}

TEST(RoundToInt32, TiesGoToTheEvenNeighbourAndOverflowFails)
{
    const struct {
        double value;
        std::int32_t rounded;
    } cases[] = {
        {2.5, 2},
        {3.5, 4},
        {0.5, 0},
        {1.5, 2},
        {-2.5, -2},
        {2.4999, 2},
        {2.5001, 3},
        {-0.4, 0},
        {-0.6, -1},
        {-1.5, -2},
        {-3.5, -4},
        {-2.6, -3},
        {2147483647.0, 2147483647},
        {-2147483648.0, -2147483647 - 1},
        {-2147483648.5, -2147483647 - 1},
    };
    // The lowest expected value is written as -2147483647 - 1 because 2147483648 does not fit a
    // 32-bit int literal.
    for (const auto& c : cases) EXPECT_EQ(platform::RoundToInt32(c.value), c.rounded) << c.value;

    // The limit applies to the rounded value. 2147483647.5 is a tie that goes to the even
    // 2147483648 and fails, while -2147483648.5 in the table goes to -2147483648 and still fits.
    for (double bad : {2147483648.0, 2147483647.5, -2147483649.0, 1e300, HUGE_VAL, std::nan("")}) {
        EXPECT_THROW(platform::RoundToInt32(bad), PlatformError) << bad;
    }
}

TEST(NumberText, HexadecimalDecimalAndCharacterCodes)
{
    EXPECT_EQ(platform::HexText(0), "0");
    EXPECT_EQ(platform::HexText(0x23EAC), "23EAC");
    EXPECT_EQ(platform::HexText(0xFFFFFFF8u), "FFFFFFF8");
    EXPECT_EQ(platform::DecimalText(0), "0");
    EXPECT_EQ(platform::DecimalText(255), "255");
    // The minus sign does not count as a digit: -999 stays without a comma and -1000 becomes
    // -1,000.
    for (const auto& [value, grouped] : std::vector<std::pair<std::int64_t, std::string>>{{0, "0"},
                                                                                          {999, "999"},
                                                                                          {1000, "1,000"},
                                                                                          {147115, "147,115"},
                                                                                          {524288, "524,288"},
                                                                                          {1234567, "1,234,567"},
                                                                                          {-1000, "-1,000"},
                                                                                          {-999, "-999"}}) {
        EXPECT_EQ(platform::GroupedDecimalText(value), grouped);
    }
    EXPECT_EQ(platform::ByteFromCode(0), 0);
    EXPECT_EQ(platform::ByteFromCode(255), 255);
    // Codes outside 0 to 255 throw and do not wrap; 256 must not turn into 0.
    EXPECT_THROW(platform::ByteFromCode(256), PlatformError);
    EXPECT_THROW(platform::ByteFromCode(-1), PlatformError);
}

// The text is hexadecimal without any prefix, so "&H10" stops at the ampersand and gives 0, and
// "12G4" gives 0x12.
TEST(OffsetText, ReadsAsHexadecimalAndFailsBeyond32Bits)
{
    const struct {
        const char* text;
        std::int32_t offset;
    } cases[] = {
        {"", 0},          {"23EA4", 0x23EA4},       {"23ea4", 0x23EA4}, {"62DBF", 0x62DBF},
        {"8000", 0x8000}, {"7FFFFFFF", 0x7FFFFFFF}, {"12G4", 0x12},     {"G", 0},
        {"&H10", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(rom::ReadOffsetText(c.text), c.offset) << '"' << c.text << '"';

    // The offset is a signed 32-bit number, so 80000000 is the first value too large.
    for (const std::string bad : {"80000000", "FFFFFFFF", "fffffff8", "100000000", "FFFFFFFFFF", "8000000012G4"}) {
        try {
            rom::ReadOffsetText(bad);
            ADD_FAILURE() << bad << " was read";
        } catch (const PlatformError& error) {
            EXPECT_EQ(error.Reason(), platform::FailureReason::BadOffset) << bad;
            // The error keeps the text exactly as typed, with its lower case and any trailing
            // characters that were not read.
            EXPECT_EQ(error.OffsetText(), bad);
        }
    }
}

// An empty text counts as 0 and leading zeros are dropped. Going below zero wraps within 32 bits:
// 4 - 8 gives FFFFFFFC.
TEST(OffsetText, StepsByARecordAndWritesUpperCaseDigits)
{
    const struct {
        const char* text;
        std::int32_t delta;
        const char* stepped;
    } cases[] = {
        {"23EA4", 8, "23EAC"}, {"62DBF", -8, "62DB7"}, {"", 8, "8"},          {"00010", 8, "18"},
        {"ffff0", 8, "FFFF8"}, {"0", -8, "FFFFFFF8"},  {"4", -8, "FFFFFFFC"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rom::StepOffsetText(c.text, c.delta), c.stepped) << '"' << c.text << "\" " << c.delta;
    }
    // Stepping below zero must leave a text that the next load rejects.
    EXPECT_THROW(rom::ReadOffsetText(rom::StepOffsetText("0", -8)), PlatformError);
    // Hand-typed texts beyond 32 bits step without crashing and stay out of range.
    EXPECT_EQ(rom::StepOffsetText("FFFFFFFFFF", 8), "10000000007");
    EXPECT_THROW(rom::ReadOffsetText(rom::StepOffsetText("FFFFFFFFFFFFFFFFFFFF", 8)), PlatformError);
}

// Rounding comes before the range check: 254.5 goes to the even 254 and passes, 255.5 goes to 256
// and fails. Likewise -0.4 becomes 0, but -0.6 becomes -1 and is refused.
TEST(OddsText, ReadsAsDecimalRoundedAndMustFitAByte)
{
    const struct {
        const char* text;
        int odds;
    } cases[] = {
        {"", 0},  {"abc", 0},    {"12x", 12},    {"2.5", 2},  {"3.5", 4}, {"255", 255},
        {"0", 0}, {"&HFF", 255}, {"254.5", 254}, {"-0.4", 0}, {" 9", 9},
    };
    for (const auto& c : cases) EXPECT_EQ(rom::ReadOddsText(c.text, 0), c.odds) << '"' << c.text << '"';

    int box = 0;
    for (const char* bad : {"256", "-1", "-0.6", "255.5", "&H100", "99999999999", "-99999999999"}) {
        // The box changes with each text, so the error has to report the box it was given and not
        // a fixed one. Values too large for 32 bits must also arrive as BadOdds.
        box = (box + 1) % rom::kContenderCount;
        try {
            rom::ReadOddsText(bad, box);
            ADD_FAILURE() << bad << " was read";
        } catch (const PlatformError& error) {
            EXPECT_EQ(error.Reason(), platform::FailureReason::BadOdds) << bad;
            EXPECT_EQ(error.OddsBox(), box) << bad;
        }
    }
}

}  // namespace
