// The monster roster: the name of every monster ID, and the ID of a name.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace mdlVorl {

// Every byte value is an ID with a slot, so a byte from the ROM indexes MonsterName
// directly. IDs 0..194 carry names; 195..254 have none; 255 means no monster.
inline constexpr std::int32_t kMonsterIdCount = 256;
inline constexpr std::int32_t kNamedMonsterCount = 195;
inline constexpr std::int32_t kNoMonster = 255;

// Said in place of the empty name of no monster, wherever a screen reader names a contender
// or the picker's empty entry.
inline constexpr std::string_view kNoMonsterSpoken = "no monster";

// Empty in every slot until InitMonsterNames runs; slots 195..255 stay empty.
extern std::array<std::string, kMonsterIdCount> MonsterName;

// Fills slots 0..194 with the roster's names; touches no other slot.
void InitMonsterNames();

// The roster's name of `id`, as MonsterName holds it once filled: empty for an ID without
// one. Read from a constant table, so a program without the editor's start-up needs no
// InitMonsterNames and no order of initialisation.
std::string_view RosterName(std::int32_t id);

// The smallest named ID whose name equals `name` exactly, case included;
// kNoMonster when no name is equal (so the empty text gives kNoMonster).
std::int32_t MonsterIdOfName(std::string_view name);

}  // namespace mdlVorl
