// Conversion of a parsed number to the signed 32-bit integers the editor computes with.
#pragma once

#include <cstdint>

namespace platform {

// Nearest integer, a value exactly halfway going to the even neighbour (2.5 -> 2,
// 3.5 -> 4). Throws PlatformError when the result does not fit in 32 bits.
std::int32_t RoundToInt32(double value);

}  // namespace platform
