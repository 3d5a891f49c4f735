// Numbers written as text: upper-case hexadecimal and plain decimal digits, and the
// checked conversion of a character code to the byte it stands for.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Upper-case hexadecimal digits without prefix or leading zeros; "0" for 0.
std::string HexText(std::uint64_t value);

// Decimal digits, with a leading '-' for a negative value; no blanks or leading zeros.
std::string DecimalText(std::int64_t value);

// Decimal digits in groups of three, separated by commas, as in "524,288".
std::string GroupedDecimalText(std::int64_t value);

// The byte of a character code 0..255; throws PlatformError for any other code.
std::uint8_t ByteFromCode(std::int32_t code);

}  // namespace platform
