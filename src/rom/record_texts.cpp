#include "rom/record_texts.h"

#include <limits>
#include <string>

#include "platform/number_parse.h"
#include "platform/number_text.h"
#include "platform/platform_error.h"
#include "platform/rounding.h"

namespace rom {
namespace {

using platform::PlatformError;

double ParseOffset(std::string_view offsetText)
{
    std::string prefixed = "&H";
    prefixed.append(offsetText);
    return platform::ParseNumber(prefixed);
}

}  // namespace

std::int32_t ReadOffsetText(std::string_view offsetText)
{
    // Hexadecimal digits read as a whole number from 0 up, infinite when there are very many.
    const double value = ParseOffset(offsetText);
    if (value > std::numeric_limits<std::int32_t>::max()) {
        throw PlatformError::BadOffset("offset beyond 7FFFFFFF", std::string(offsetText));
    }
    return static_cast<std::int32_t>(value);
}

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

std::uint8_t ReadOddsText(std::string_view oddsText, int box)
{
    const double value = platform::ParseNumber(oddsText);
    // Outside these bounds no rounding gives 0..255, and inside them it cannot overflow.
    if (value > -1 && value < 256) {
        const std::int32_t rounded = platform::RoundToInt32(value);
        if (rounded >= 0 && rounded <= 255) return static_cast<std::uint8_t>(rounded);
    }
    throw PlatformError::BadOdds("odds outside 0..255", box);
}

CasinoRecord RecordFromTexts(const std::array<std::int32_t, kContenderCount>& monsterIds,
                             const std::array<std::string, kContenderCount>& oddsTexts)
{
    CasinoRecord record;
    for (int k = 0; k < kContenderCount; ++k) {
        record.monsterIds[k] = platform::ByteFromCode(monsterIds[k]);
        record.odds[k] = ReadOddsText(oddsTexts[k], k);
    }
    return record;
}

}  // namespace rom
