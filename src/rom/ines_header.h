// The iNES header a Dragon Warrior 4 image starts with, as the one test of whether a file
// looks like the game's ROM with its header. A dump without the header, or another game's
// image, holds the tables elsewhere, so a save into it writes where the game never reads.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/open_file.h"

namespace rom {

inline constexpr std::size_t kInesHeaderSize = 16;
// Bytes 0 to 3: "NES" and the MS-DOS end-of-file character.
inline constexpr std::array<std::uint8_t, 4> kInesSignature = {'N', 'E', 'S', 0x1A};
// Byte 4 counts the program ROM in banks of 16 KiB.
inline constexpr int kProgramBankCount = 32;
// The mapper's number: its low nibble is the high nibble of byte 6, its high nibble that of
// byte 7.
inline constexpr int kMapperNumber = 1;

// Why `start`, a file's first bytes, is not the header a Dragon Warrior 4 image carries, in
// words that follow a file's name ("has no iNES header", "has an iNES header for 16 program
// banks of 16 KiB, not 32", "has an iNES header for mapper 4, not 1"); empty when it is.
// Fewer than kInesHeaderSize bytes are no header.
std::string HeaderMismatch(std::span<const std::uint8_t> start);

// The same for the first bytes of the open `file`. Throws PlatformError when they cannot be read.
std::string HeaderMismatch(const platform::OpenFile& file);

}  // namespace rom
