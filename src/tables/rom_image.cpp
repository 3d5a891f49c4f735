/*
 * Loads an open ROM whole into memory and decodes the match tables from such a copy, giving
 * matches in the same order as a read from the file.
 */
#include "tables/rom_image.h"

#include <algorithm>

#include "platform/number_text.h"
#include "platform/platform_error.h"

namespace tables {

std::vector<std::uint8_t> ReadRomImage(const platform::OpenFile& rom)
{
    // Refused before the buffer is allocated, so the file's length cannot demand unlimited memory.
    if (rom.Length() > kLargestRomImage) {
        throw platform::PlatformError(platform::FailureReason::OutsideFile,
                                      "too large for a ROM image: " + platform::GroupedDecimalText(rom.Length()) +
                                          " bytes, at most " + platform::GroupedDecimalText(kLargestRomImage));
    }
    std::vector<std::uint8_t> image(static_cast<std::size_t>(rom.Length()));
    rom.ReadAt(0, image);
    return image;
}

MatchList MatchesIn(std::span<const std::uint8_t> image)
{
    MatchList matches;
    for (const rom::TableLayout& table : rom::kTables) {
        for (int number = 1; number <= table.recordCount; ++number) {
            rom::RecordBytes bytes{};
            // Nothing here checks bounds: the image must reach past the last record of every
            // table.
            std::copy_n(image.begin() + rom::OffsetOf(table.id, number), rom::kRecordSize, bytes.begin());
            matches.push_back({table.id, number, rom::CasinoRecord::FromBytes(bytes)});
        }
    }
    return matches;
}

}  // namespace tables
