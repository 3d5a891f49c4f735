// Reads the number at the start of a text: decimal with an optional fraction,
// or hexadecimal after the prefix "&H". A text without a leading number reads as 0.
#pragma once

#include <string_view>

namespace platform {

// Leading blanks and tabs are skipped. A decimal number may carry one sign and a
// fraction ("-2.5"); there is no exponent. After "&H" (either case) only hexadecimal
// digits count, as an unsigned value, with no blank or sign between. Reading stops at
// the first character that cannot continue the number.
double ParseNumber(std::string_view text);

}  // namespace platform
