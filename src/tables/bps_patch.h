// BPS patches: the whole target file described against its source, with the CRC32 of both
// and of the patch itself, so that a patcher refuses to apply it to any other file.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tables {

// What every BPS patch starts with.
inline constexpr std::string_view kBpsSignature = "BPS1";

// The patch that makes `target` from `source`, which are of one length: the source read
// where they agree, the target's bytes where they differ.
std::vector<std::uint8_t> BpsPatch(std::span<const std::uint8_t> source, std::span<const std::uint8_t> target);

}  // namespace tables
