// IPS patches: byte runs to put at file offsets, the format every ROM patcher applies.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tables {

struct PatchRun {
    std::int32_t offset;  // below 0x454F46, the three bytes that spell "EOF"
    std::vector<std::uint8_t> bytes;
};

// What every IPS patch starts with.
inline constexpr std::string_view kIpsSignature = "PATCH";

// "PATCH", then one record per run in the given order, then "EOF".
std::vector<std::uint8_t> IpsPatch(const std::vector<PatchRun>& runs);

}  // namespace tables
