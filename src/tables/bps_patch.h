// BPS patches: the whole target file described against its source, with the CRC32 of both
// and of the patch itself, so that a patcher refuses to apply it to any other file.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tables {

// The patch that makes `target` from `source`, which are of one length: the source read
// where they agree, the target's bytes where they differ.
std::vector<std::uint8_t> BpsPatch(std::span<const std::uint8_t> source, std::span<const std::uint8_t> target);

}  // namespace tables
