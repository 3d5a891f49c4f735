// Where the casino's match tables lie in the ROM image, and how big things are.
#pragma once

#include <cstdint>

namespace rom {

// A file shorter than this is not taken for a ROM image of the game.
inline constexpr std::int64_t kMinimumRomLength = 0x80000;

inline constexpr std::int32_t kRecordSize = 8;
inline constexpr std::int32_t kContenderCount = 4;

// Offsets count from the file's first byte, iNES header included.
inline constexpr std::int32_t kChapter5TableOffset = 0x23EA4;
inline constexpr std::int32_t kChapter5RecordCount = 26;
inline constexpr std::int32_t kChapter2TableOffset = 0x62DBF;
inline constexpr std::int32_t kChapter2RecordCount = 20;

static_assert(kChapter5TableOffset + kChapter5RecordCount * kRecordSize <= kMinimumRomLength);
static_assert(kChapter2TableOffset + kChapter2RecordCount * kRecordSize <= kMinimumRomLength);

}  // namespace rom
