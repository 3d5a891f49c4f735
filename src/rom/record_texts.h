// How the editor's texts become record values: the offset text (hexadecimal digits
// without prefix), an odds text (decimal), and the whole record from its boxes. Each
// failure throws PlatformError saying what failed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "rom/casino_record.h"
#include "rom/rom_layout.h"

namespace rom {

// The offset text read as hexadecimal, exactly as written after "&H": digits up to the
// first non-digit, 0 when there is none. Fails with reason BadOffset, carrying the text,
// when the value exceeds signed 32 bits, which every text of eight digits starting with
// 8..F does.
std::int32_t ReadOffsetText(std::string_view offsetText);

// The offset text moved by `delta` bytes and written back as upper-case hexadecimal.
// A result below zero is written as the eight digits of its 32-bit two's complement,
// which reads back as out of range, so the load that follows fails.
std::string StepOffsetText(std::string_view offsetText, std::int32_t delta);

// The text of odds box `box` (0 for the first) read as a decimal number, rounded half to
// even; fails with reason BadOdds, carrying `box`, unless 0..255.
std::uint8_t ReadOddsText(std::string_view oddsText, int box);

// The record that contender k's monster ID and odds text describe. Fails at the first
// contender, in order, whose monster ID is outside 0..255 (reason BadNumber) or whose odds
// text is no odds (BadOdds, carrying the box).
CasinoRecord RecordFromTexts(const std::array<std::int32_t, kContenderCount>& monsterIds,
                             const std::array<std::string, kContenderCount>& oddsTexts);

}  // namespace rom
