// A record's place among the match tables, found from its file offset alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "rom/match_tables.h"

namespace {

// The offset comes from OffsetOf and goes back through PlaceOf, so the two must be exact inverses
// for numbers counted from 1.
TEST(MatchTables, EveryRecordOfBothTablesIsFoundAtItsOffset)
{
    for (const rom::TableLayout& table : rom::kTables) {
        for (int number = 1; number <= table.recordCount; ++number) {
            const std::optional<rom::TablePlace> place = rom::PlaceOf(rom::OffsetOf(table.id, number));
            ASSERT_TRUE(place) << table.name << " match " << number;
            // Compared by address: the place has to point into kTables itself, so a copied layout
            // with equal fields would fail.
            EXPECT_EQ(place->table, &table) << table.name << " match " << number;
            EXPECT_EQ(place->number, number) << table.name;
        }
    }
}

TEST(MatchTables, AnOffsetWhereNoRecordStartsHasNoPlace)
{
    for (const rom::TableLayout& table : rom::kTables) {
        const std::int32_t end = table.firstOffset + table.recordCount * rom::kRecordSize;
        // One record early, one byte to either side of the start, the last byte and the end. None
        // may start a record in the other table either.
        for (const std::int32_t offset :
             {table.firstOffset - rom::kRecordSize, table.firstOffset - 1, table.firstOffset + 1, end - 1, end}) {
            EXPECT_FALSE(rom::PlaceOf(offset)) << table.name << " at " << offset;
        }
    }
    EXPECT_FALSE(rom::PlaceOf(0));
}

}  // namespace
