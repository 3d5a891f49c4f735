#include "rom/record_texts.h"

#include <string>

#include "platform/number_parse.h"
#include "platform/number_text.h"
#include "platform/rounding.h"

namespace rom {
namespace {

double ParseOffset(std::string_view offsetText)
{
    std::string prefixed = "&H";
    prefixed.append(offsetText);
    return platform::ParseNumber(prefixed);
}

}  // namespace

std::int32_t ReadOffsetText(std::string_view offsetText) { return platform::RoundToInt32(ParseOffset(offsetText)); }

std::string StepOffsetText(std::string_view offsetText, std::int32_t delta)
{
    const double stepped = ParseOffset(offsetText) + delta;
    if (stepped < 0) {
        const auto twosComplement = static_cast<std::uint32_t>(static_cast<std::int32_t>(stepped));
        return platform::HexText(twosComplement);
    }
    // Values this large only come from hand-typed texts of many digits; they stay
    // out of range for the load that follows, which is all that matters.
    constexpr double kLargestExact = 9007199254740992.0;  // 2^53
    return platform::HexText(static_cast<std::uint64_t>(stepped < kLargestExact ? stepped : kLargestExact));
}

std::uint8_t ReadOddsText(std::string_view oddsText)
{
    return platform::ByteFromCode(platform::RoundToInt32(platform::ParseNumber(oddsText)));
}

}  // namespace rom
