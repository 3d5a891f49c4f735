// What the fuzz targets hold the conversions to, worked out from first principles, and
// the check that stops a run when a rule is broken.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace fuzz {

// Stops the run with the broken rule; libFuzzer then keeps the input that broke it.
inline void Require(bool holds, const char* rule)
{
    if (holds) return;
    std::fprintf(stderr, "broken rule: %s\n", rule);
    std::abort();
}

inline int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The value of the hexadecimal digits that begin `text`, 0 when none do.
struct LeadingHex {
    std::uint64_t value = 0;
    // The value reached 2^53 or more, where a double stops counting in ones.
    bool huge = false;
};

inline LeadingHex ReadLeadingHex(std::string_view text)
{
    constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;
    LeadingHex result;
    for (const char c : text) {
        const int digit = HexDigit(c);
        if (digit < 0) break;
        if (!result.huge) result.value = result.value * 16 + static_cast<std::uint64_t>(digit);
        if (result.value >= kExactLimit) result.huge = true;
    }
    return result;
}

// The byte a parsed odds value becomes: the nearest integer, ties to even, if 0..255.
inline std::optional<std::uint8_t> OddsByte(double parsed)
{
    if (!std::isfinite(parsed)) return std::nullopt;
    const double nearest = std::nearbyint(parsed);
    if (nearest < 0 || nearest > 255) return std::nullopt;
    return static_cast<std::uint8_t>(nearest);
}

}  // namespace fuzz
