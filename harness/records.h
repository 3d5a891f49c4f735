// Records as a file holds them, and the one check that the editor shows a record: names on
// the enemy buttons, IDs, and the odds as decimal texts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "rom/casino_record.h"
#include "rom/rom_layout.h"

namespace harness {

// The sample image with `contenders` in its first Chapter 5 record, where the editor starts.
std::vector<std::uint8_t> SampleRomWithContenders(const std::array<std::uint8_t, rom::kContenderCount>& contenders);

// The record at `offset` of `image`.
rom::CasinoRecord RecordAt(const std::vector<std::uint8_t>& image, std::int64_t offset);

// What `state` shows otherwise than `record`, one line per differing contender; empty
// when it shows exactly that record.
std::string ShownOtherwise(const editor::EditorState& state, const rom::CasinoRecord& record);

}  // namespace harness
