/*
 * Checks the sentence that editor::RecordAnnouncement builds from an offset, four contender names
 * and four odds. The offset alone decides how the sentence begins: the start of a record in one of
 * the two tables gives chapter and match number, another offset gives its hexadecimal digits.
 */
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "editor/announcement.h"
#include "harness/case_name.h"
#include "rom/rom_layout.h"

namespace {

struct AnnouncementCase {
    const char* name;
    std::int32_t offset;
    std::array<std::string, 4> names;
    std::string expected;
};

void PrintTo(const AnnouncementCase& c, std::ostream* out) { *out << c.name; }

class RecordAnnouncementTest : public ::testing::TestWithParam<AnnouncementCase> {};

TEST_P(RecordAnnouncementTest, NamesThePlaceAndEachContenderWithItsOdds)
{
    const AnnouncementCase& c = GetParam();
    // The odds are the same in each case, so the cases vary the place and the names; the "0" shows
    // that zero odds are still spoken.
    EXPECT_EQ(editor::RecordAnnouncement(c.offset, c.names, {"3", "250", "0", "99"}), c.expected);
}

const std::array<std::string, 4> kNames{"Slime", "King Slime", "Slime (King Slime)", "Bakor"};
// The first byte after the table: 26 records of 8 bytes are 208, or D0 in hexadecimal, and 23EA4 +
// D0 = 23F74.
constexpr std::int32_t kPast5 = rom::kChapter5TableOffset + rom::kChapter5RecordCount * rom::kRecordSize;

// Both ends of each table are covered, then the nearest misses. One byte into a record is already
// no match, and an empty name is spoken as "no monster".
const AnnouncementCase kCases[] = {
    {"first of chapter 2", rom::kChapter2TableOffset, kNames,
     "Chapter 2, match 1 of 20: Slime 3, King Slime 250, Slime (King Slime) 0, Bakor 99"},
    {"last of chapter 2", rom::kChapter2TableOffset + 19 * 8, kNames,
     "Chapter 2, match 20 of 20: Slime 3, King Slime 250, Slime (King Slime) 0, Bakor 99"},
    {"first of chapter 5", rom::kChapter5TableOffset, kNames,
     "Chapter 5, match 1 of 26: Slime 3, King Slime 250, Slime (King Slime) 0, Bakor 99"},
    {"last of chapter 5", kPast5 - 8, kNames,
     "Chapter 5, match 26 of 26: Slime 3, King Slime 250, Slime (King Slime) 0, Bakor 99"},
    {"just past chapter 5", kPast5, kNames,
     "Record at offset 23F74: Slime 3, King Slime 250, Slime (King Slime) 0, Bakor 99"},
    {"between two records", rom::kChapter5TableOffset + 1, kNames,
     "Record at offset 23EA5: Slime 3, King Slime 250, Slime (King Slime) 0, Bakor 99"},
    {"before the table", rom::kChapter5TableOffset - 8, kNames,
     "Record at offset 23E9C: Slime 3, King Slime 250, Slime (King Slime) 0, Bakor 99"},
    {"empty slots",
     rom::kChapter2TableOffset + 8,
     {"", "King Slime", "", ""},
     "Chapter 2, match 2 of 20: no monster 3, King Slime 250, no monster 0, no monster 99"},
};

INSTANTIATE_TEST_SUITE_P(Records, RecordAnnouncementTest, ::testing::ValuesIn(kCases), harness::CaseName());

}  // namespace
