// A synthetic ROM image for trying the editor and for tests: the right size, an iNES
// header, filler bytes, and both match tables filled with varied contenders and odds.
// It holds no data of the game itself.
#pragma once

#include <cstdint>
#include <vector>

namespace sample_rom {

// The same bytes on every call.
std::vector<std::uint8_t> MakeSampleRom();

}  // namespace sample_rom
