// How the editor's texts become record values: the offset text (hexadecimal digits
// without prefix) and an odds text (decimal). Both throw PlatformError on failure.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rom {

// The offset text read as hexadecimal, exactly as written after "&H": digits up to the
// first non-digit, 0 when there is none. Fails when the value exceeds signed 32 bits,
// which every text of eight digits starting with 8..F does.
std::int32_t ReadOffsetText(std::string_view offsetText);

// The offset text moved by `delta` bytes and written back as upper-case hexadecimal.
// A result below zero is written as the eight digits of its 32-bit two's complement,
// which reads back as out of range, so the load that follows fails.
std::string StepOffsetText(std::string_view offsetText, std::int32_t delta);

// An odds text read as a decimal number, rounded half to even; fails unless 0..255.
std::uint8_t ReadOddsText(std::string_view oddsText);

}  // namespace rom
