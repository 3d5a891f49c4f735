// The number parse: hexadecimal after "&H", decimal otherwise. Checks the value of every
// text against the digits it begins with, and that the texts the editor writes parse back.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_rules.h"
#include "platform/number_parse.h"
#include "platform/number_text.h"

namespace {

// The whole fuzzed text follows each prefix, so the parse must stop by itself at the first
// character that is no hexadecimal digit: "1Fg" has to give 31, and a text with no leading digit
// 0.
void CheckHex(std::string_view digits)
{
    const fuzz::LeadingHex expected = fuzz::ReadLeadingHex(digits);
    for (const char* prefix : {"&H", "&h"}) {
        const double parsed = platform::ParseNumber(std::string(prefix).append(digits));
        fuzz::Require(!std::isnan(parsed) && parsed >= 0, "hexadecimal is never negative or NaN");
        // ReadLeadingHex stops adding digits once it reaches 2^53, so its value is then only a
        // lower bound and equality can't be asked for.
        if (expected.huge) {
            fuzz::Require(parsed >= 9007199254740992.0, "many hexadecimal digits stay at least 2^53");
        } else {
            fuzz::Require(parsed == static_cast<double>(expected.value), "hexadecimal value of the leading digits");
        }
    }
}

void CheckDecimal(std::string_view text)
{
    const double parsed = platform::ParseNumber(text);
    fuzz::Require(!std::isnan(parsed), "a decimal text never parses to NaN");

    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    const std::string_view rest = text.substr(at);
    // After blanks, this prefix selects hexadecimal, so the decimal rules below don't apply.
    if (rest.substr(0, 2) == "&H" || rest.substr(0, 2) == "&h") return;
    std::size_t end = !rest.empty() && (rest[0] == '-' || rest[0] == '+') ? 1 : 0;
    const std::size_t digitsStart = end;
    while (end < rest.size() && rest[end] >= '0' && rest[end] <= '9') ++end;
    std::size_t digits = end - digitsStart;
    if (end < rest.size() && rest[end] == '.') {
        ++end;
        const std::size_t fractionStart = end;
        while (end < rest.size() && rest[end] >= '0' && rest[end] <= '9') ++end;
        digits += end - fractionStart;
    }

    // Digits on both sides of the point count together: "-.5" has one and goes on, while "-." has
    // none and must read as 0.
    if (digits == 0) {
        fuzz::Require(parsed == 0, "a text without a leading number reads as 0");
        return;
    }
    // The C library's reading of the same leading characters, correctly rounded, tiny
    // values going to zero and huge ones to infinity.
    const std::string number(rest.substr(0, end));
    // Only the scanned part reaches strtod, which would otherwise take exponents too: for "12.5e3"
    // the expected value is 12.5.
    fuzz::Require(parsed == std::strtod(number.c_str(), nullptr), "decimal value of the leading number");
}

void CheckRoundTrip(const std::uint8_t* data, std::size_t size)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, data, size < sizeof bits ? size : sizeof bits);
    // Keeping 53 bits makes every value exact as a double, so the comparisons can use equality.
    const std::uint64_t value = bits & ((std::uint64_t{1} << 53) - 1);
    fuzz::Require(platform::ParseNumber("&H" + platform::HexText(value)) == static_cast<double>(value),
                  "the hexadecimal text of a value parses back to it");
    // Shifting by 2^52 gives -2^52..2^52-1, so negative texts are tried too; an empty input gives
    // -4503599627370496.
    const auto signedValue = static_cast<std::int64_t>(value) - (std::int64_t{1} << 52);
    fuzz::Require(platform::ParseNumber(platform::DecimalText(signedValue)) == static_cast<double>(signedValue),
                  "the decimal text of a value parses back to it");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckHex(text);
    CheckDecimal(text);
    CheckRoundTrip(data, size);
    return 0;
}
