/*
 * Turns integers into text digit by digit, and narrows a character code to a byte after a range
 * check.
 */
#include "platform/number_text.h"

#include <algorithm>

#include "platform/platform_error.h"

namespace platform {

std::string HexText(std::uint64_t value)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    // Digits come out lowest first, hence the reversal below; testing after the body gives 0 its
    // one digit.
    do {
        text.push_back(kDigits[value % 16]);
        value /= 16;
    } while (value != 0);
    std::reverse(text.begin(), text.end());
    return text;
}

std::string DecimalText(std::int64_t value) { return std::to_string(value); }

std::string GroupedDecimalText(std::int64_t value)
{
    const std::string digits = DecimalText(value);
    const std::size_t first = digits.front() == '-' ? 1 : 0;
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits remains, but not straight after the
        // sign: "-524288" becomes "-524,288".
        if (i > first && (digits.size() - i) % 3 == 0) grouped.push_back(',');
        grouped.push_back(digits[i]);
    }
    return grouped;
}

std::uint8_t ByteFromCode(std::int32_t code)
{
    // Without this check the cast would wrap, turning 256 into 0.
    if (code < 0 || code > 255) throw PlatformError(FailureReason::BadNumber, "character code outside 0..255");
    return static_cast<std::uint8_t>(code);
}

}  // namespace platform
