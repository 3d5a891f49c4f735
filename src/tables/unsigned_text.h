// An unsigned number that is the whole of a text, in the given base: no sign, space, prefix
// or anything after the digits, and not more than the type holds.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace tables {

template <typename Unsigned>
std::optional<Unsigned> UnsignedText(std::string_view text, int base)
{
    Unsigned value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace tables
