#include "sample_rom/sample_rom.h"

#include <algorithm>

#include "rom/casino_record.h"
#include "rom/ines_header.h"
#include "rom/rom_layout.h"
#include "roster/monster_names.h"

namespace sample_rom {
namespace {

// A small linear congruential generator: deterministic on every platform.
class Sequence {
public:
    std::uint32_t Next()
    {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }

private:
    std::uint32_t state_ = 0x5EED;
};

void FillTable(std::vector<std::uint8_t>& image, std::int32_t tableOffset, std::int32_t recordCount, Sequence& sequence)
{
    for (std::int32_t n = 0; n < recordCount; ++n) {
        rom::CasinoRecord record;
        for (int k = 0; k < rom::kContenderCount; ++k) {
            // Now and then an empty slot, so that "no monster" shows up too.
            const bool empty = k == rom::kContenderCount - 1 && sequence.Next() % 5 == 0;
            record.monsterIds[k] =
                static_cast<std::uint8_t>(empty ? mdlVorl::kNoMonster : sequence.Next() % mdlVorl::kNamedMonsterCount);
            record.odds[k] = static_cast<std::uint8_t>(2 + sequence.Next() % 60);
        }
        const rom::RecordBytes bytes = record.ToBytes();
        const std::size_t at = static_cast<std::size_t>(tableOffset + n * rom::kRecordSize);
        for (std::size_t i = 0; i < bytes.size(); ++i) image[at + i] = bytes[i];
    }
}

}  // namespace

std::vector<std::uint8_t> MakeSampleRom()
{
    std::vector<std::uint8_t> image(static_cast<std::size_t>(rom::kMinimumRomLength));
    Sequence sequence;
    for (auto& byte : image) byte = static_cast<std::uint8_t>(sequence.Next());

    // The iNES header the editor and vorl-tables look for: the signature, the program banks,
    // no character ROM, the mapper; the rest zero.
    std::fill_n(image.begin(), rom::kInesHeaderSize, std::uint8_t{0});
    std::copy(rom::kInesSignature.begin(), rom::kInesSignature.end(), image.begin());
    image[4] = static_cast<std::uint8_t>(rom::kProgramBankCount);
    image[6] = static_cast<std::uint8_t>((rom::kMapperNumber & 0x0F) << 4);
    image[7] = static_cast<std::uint8_t>(rom::kMapperNumber & 0xF0);

    FillTable(image, rom::kChapter5TableOffset, rom::kChapter5RecordCount, sequence);
    FillTable(image, rom::kChapter2TableOffset, rom::kChapter2RecordCount, sequence);
    return image;
}

}  // namespace sample_rom
