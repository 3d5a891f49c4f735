/*
 * Finds which table's record starts at a file offset, undoing OffsetOf.
 */
#include "rom/match_tables.h"

namespace rom {

std::optional<TablePlace> PlaceOf(std::int32_t offset)
{
    for (const TableLayout& table : kTables) {
        const std::int32_t distance = offset - table.firstOffset;
        // In Chapter 5, distance 8 is match 2; 12 is mid-record, 208 just past the end.
        if (distance >= 0 && distance % kRecordSize == 0 && distance / kRecordSize < table.recordCount) {
            return TablePlace{&table, distance / kRecordSize + 1};
        }
    }
    return std::nullopt;
}

}  // namespace rom
