// One casino match as it lies in the ROM: four monster IDs, then their four odds.
#pragma once

#include <array>
#include <cstdint>

#include "rom/rom_layout.h"

namespace rom {

using RecordBytes = std::array<std::uint8_t, kRecordSize>;

struct CasinoRecord {
    // monsterIds[k] names contender k + 1; odds[k] is that contender's odds.
    std::array<std::uint8_t, kContenderCount> monsterIds{};
    std::array<std::uint8_t, kContenderCount> odds{};

    static CasinoRecord FromBytes(const RecordBytes& bytes);
    RecordBytes ToBytes() const;

    bool operator==(const CasinoRecord&) const = default;
};

}  // namespace rom
