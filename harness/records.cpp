/*
 * Makes ROM images with chosen contenders, reads records back out of an image, and compares a
 * record with the editor's state, returning the differences as text for a failure message.
 */
#include "harness/records.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "rom/rom_layout.h"
#include "roster/monster_names.h"
#include "sample_rom/sample_rom.h"

namespace harness {

std::vector<std::uint8_t> SampleRomWithContenders(const std::array<std::uint8_t, rom::kContenderCount>& contenders)
{
    std::vector<std::uint8_t> image = sample_rom::MakeSampleRom();
    // Overwrites only the contender bytes; the rest of the record and image stay as the sample has
    // them.
    std::copy(contenders.begin(), contenders.end(), image.begin() + rom::kChapter5TableOffset);
    return image;
}

rom::CasinoRecord RecordAt(const std::vector<std::uint8_t>& image, std::int64_t offset)
{
    rom::RecordBytes bytes{};
    // The sign is tested before the cast: -1 would become the largest unsigned value, and adding
    // the record size would wrap it to a small number that passes. A record ending exactly at the
    // image's end is accepted.
    if (offset < 0 || static_cast<std::uint64_t>(offset) + bytes.size() > image.size())
        throw std::out_of_range("no whole record at offset " + std::to_string(offset));
    std::copy_n(image.begin() + offset, bytes.size(), bytes.begin());
    return rom::CasinoRecord::FromBytes(bytes);
}

std::string ShownOtherwise(const editor::EditorState& state, const rom::CasinoRecord& record)
{
    std::ostringstream differences;
    for (int k = 0; k < rom::kContenderCount; ++k) {
        const std::string& name = mdlVorl::MonsterName[record.monsterIds[k]];
        const std::string odds = std::to_string(record.odds[k]);
        if (state.MonsterID[k] == record.monsterIds[k] && state.cmdMonsterCaption[k] == name &&
            state.txtOdds[k] == odds)
            continue;
        // The int conversion prints the byte as a number; streamed directly, it would come out as
        // a character.
        differences << "contender " << k << " shows ID " << state.MonsterID[k] << " \"" << state.cmdMonsterCaption[k]
                    << "\" odds \"" << state.txtOdds[k] << "\", the record holds ID " << int{record.monsterIds[k]}
                    << " \"" << name << "\" odds " << odds << "\n";
    }
    return differences.str();
}

}  // namespace harness
