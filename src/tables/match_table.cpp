#include "tables/match_table.h"

#include <algorithm>

#include "platform/number_text.h"
#include "platform/platform_error.h"
#include "rom/rom_file.h"
#include "tables/letter_case.h"

namespace tables {

const TableLayout& LayoutOf(TableId id)
{
    return *std::find_if(kTables.begin(), kTables.end(), [id](const TableLayout& t) { return t.id == id; });
}

std::optional<TableId> TableNamed(std::string_view name)
{
    for (const TableLayout& table : kTables) {
        if (EqualIgnoringCase(table.name, name)) return table.id;
    }
    return std::nullopt;
}

std::int32_t OffsetOf(TableId table, int number)
{
    return LayoutOf(table).firstOffset + (number - 1) * rom::kRecordSize;
}

void RequireRom(platform::FileSystem& files, const std::string& path)
{
    using platform::FailureReason;
    using platform::GroupedDecimalText;
    if (rom::IsLongEnoughForRom(files, path)) return;
    const std::optional<std::int64_t> length = files.LengthByPath(path);
    if (!length) throw platform::PlatformError(FailureReason::NotFound, "no such file");
    throw platform::PlatformError(FailureReason::OutsideFile,
                                  "not a ROM image: " + GroupedDecimalText(*length) + " bytes, at least " +
                                      GroupedDecimalText(rom::kMinimumRomLength) + " needed",
                                  *length);
}

MatchList ReadMatchTables(platform::FileSystem& files, const std::string& path, std::optional<int> chapter)
{
    RequireRom(files, path);
    MatchList matches;
    for (const TableLayout& table : kTables) {
        if (chapter && *chapter != table.chapter) continue;
        const auto records = rom::ReadRecords(files, path, table.firstOffset, table.recordCount);
        // The file was emptied or removed since it was found long enough.
        if (!records) throw platform::PlatformError(platform::FailureReason::NotFound, "no ROM image at the path");
        for (std::size_t n = 0; n < records->size(); ++n) {
            matches.push_back({table.id, static_cast<int>(n) + 1, (*records)[n]});
        }
    }
    return matches;
}

}  // namespace tables
