/*
 * Rounds by way of the floor and the remainder above it, refusing what has no 32-bit result.
 */
#include "platform/rounding.h"

#include <cmath>
#include <limits>

#include "platform/platform_error.h"

namespace platform {

std::int32_t RoundToInt32(double value)
{
    if (!std::isfinite(value)) throw PlatformError(FailureReason::BadNumber, "number is not finite");

    double rounded = std::floor(value);
    const double fraction = value - rounded;
    // floor goes downwards for negatives too: -2.5 gives -3 and 0.5, and the odd -3 moves up to
    // -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0)) rounded += 1;

    // Tested after rounding, since 2147483647.5 only leaves the range by going up to 2147483648.
    if (rounded < std::numeric_limits<std::int32_t>::min() || rounded > std::numeric_limits<std::int32_t>::max()) {
        throw PlatformError(FailureReason::BadNumber, "number does not fit in 32 bits");
    }
    return static_cast<std::int32_t>(rounded);
}

}  // namespace platform
