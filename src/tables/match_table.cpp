/*
 * Finds tables by name, opens ROM images and reads their matches into one flat list. OpenRom
 * refuses a missing or too short file before anything is read from it; the path form of
 * ReadMatchTables opens through it, and then leaves the reading to the form that takes an open
 * file.
 */
#include "tables/match_table.h"

#include <utility>

#include "platform/letter_case.h"
#include "platform/number_text.h"
#include "platform/platform_error.h"
#include "rom/rom_file.h"

namespace tables {

std::optional<rom::TableId> TableNamed(std::string_view name)
{
    for (const rom::TableLayout& table : rom::kTables) {
        if (platform::EqualIgnoringCase(table.name, name)) return table.id;
    }
    return std::nullopt;
}

platform::OpenFile OpenRom(platform::FileSystem& files, const std::string& path, platform::FileAccess access)
{
    using platform::FailureReason;
    using platform::GroupedDecimalText;
    // A missing file comes back as an empty optional, which is turned into an exception so that
    // callers meet one kind of failure.
    std::optional<platform::OpenFile> rom = platform::OpenFile::OpenExisting(files, path, access);
    if (!rom) throw platform::PlatformError(FailureReason::NotFound, "no such file");
    if (!rom::IsLongEnoughForRom(rom->Length())) {
        throw platform::PlatformError(FailureReason::OutsideFile,
                                      "not a ROM image: " + GroupedDecimalText(rom->Length()) + " bytes, at least " +
                                          GroupedDecimalText(rom::kMinimumRomLength) + " needed");
    }
    return std::move(*rom);
}

MatchList ReadMatchTables(const platform::OpenFile& rom, std::optional<int> chapter)
{
    MatchList matches;
    for (const rom::TableLayout& table : rom::kTables) {
        // A chapter that no table has skips them all and gives an empty list, not an error.
        if (chapter && *chapter != table.chapter) continue;
        const std::vector<rom::CasinoRecord> records = rom::ReadRecordsAt(rom, table.firstOffset, table.recordCount);
        for (std::size_t n = 0; n < records.size(); ++n) {
            // Records are indexed from 0 and matches numbered from 1, so records[0] is match 1.
            matches.push_back({table.id, static_cast<int>(n) + 1, records[n]});
        }
    }
    return matches;
}

MatchList ReadMatchTables(platform::FileSystem& files, const std::string& path, std::optional<int> chapter)
{
    platform::OpenFile rom = OpenRom(files, path, platform::FileAccess::ReadOnly);
    MatchList matches = ReadMatchTables(rom, chapter);
    rom.Close();
    return matches;
}

}  // namespace tables
