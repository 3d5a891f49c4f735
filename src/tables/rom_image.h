// A whole ROM image in memory, as a patch needs it: its bytes are the patch's source and
// what its checksums cover.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/open_file.h"
#include "tables/match_table.h"

namespace tables {

// Larger than any cartridge image; a bigger file is refused rather than read into memory.
inline constexpr std::int64_t kLargestRomImage = 64 * 1024 * 1024;

// The whole of the open ROM. Throws platform::PlatformError when it is larger than
// kLargestRomImage or cannot be read.
std::vector<std::uint8_t> ReadRomImage(const platform::OpenFile& rom);

// Both tables as `image` holds them, which RequireRom would take.
MatchList MatchesIn(std::span<const std::uint8_t> image);

}  // namespace tables
