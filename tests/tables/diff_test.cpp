// diff between two ROMs: the changed matches of either table, each once, before and after;
// nothing on standard output for tables that agree, whatever else differs (standard error says
// whether the files differ elsewhere); the statuses diff and cmp give.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "harness/temp_folder.h"
#include "platform/native_file_system.h"
#include "rom/rom_layout.h"
#include "sample_rom/sample_rom.h"
#include "tables/commands.h"

namespace {

using harness::TempFolder;
using Bytes = std::vector<std::uint8_t>;

// Matches are numbered from 1, so match 26 lies 25 records past the table's start: 0x23EA4 + 25 *
// 8 = 0x23F6C, the offset the expected texts show.
constexpr std::int32_t kChapter5Match26 = rom::kChapter5TableOffset + 25 * rom::kRecordSize;
constexpr std::int32_t kChapter2Match1 = rom::kChapter2TableOffset;

// Records of IDs without names, so that the expected text does not hang on the roster.
Bytes WithRecords(const Bytes& chapter5Match26, const Bytes& chapter2Match1)
{
    // Each record given must be exactly rom::kRecordSize bytes: a shorter one would keep sample
    // bytes at its end, a longer one would run into what follows.
    Bytes rom = sample_rom::MakeSampleRom();
    std::copy(chapter5Match26.begin(), chapter5Match26.end(), rom.begin() + kChapter5Match26);
    std::copy(chapter2Match1.begin(), chapter2Match1.end(), rom.begin() + kChapter2Match1);
    return rom;
}

// Four monster IDs, then the four odds in the same order. An ID without a name is shown as # and
// its hex digits, and 0xFF as an empty name that still has odds, here 4.
const Bytes kBefore26 = {0xC8, 0xC9, 0xCA, 0xFF, 1, 2, 3, 4};
// Differs from kBefore26 in two bytes, the ID and the odds of the second monster, yet has to give
// one block.
const Bytes kAfter26 = {0xC8, 0xCB, 0xCA, 0xFF, 1, 9, 3, 4};
const Bytes kBefore1 = {0xD0, 0xD1, 0xD2, 0xD3, 10, 20, 30, 40};
// The fourth monster is taken out: its ID becomes 0xFF and its odds 0.
const Bytes kAfter1 = {0xD0, 0xD1, 0xD2, 0xFF, 10, 20, 30, 0};

class Diff : public testing::Test {
protected:
    // Both files are written anew under the same names and both streams emptied, so out_ and err_
    // hold the last run alone and have to be checked before the next one. Without a format the
    // diff is the text for people.
    int Run(const Bytes& original, const Bytes& modified, std::optional<tables::Format> format = std::nullopt)
    {
        folder_.Write("original.nes", original);
        folder_.Write("modified.nes", modified);
        out_.str("");
        err_.str("");
        return tables::Diff(files_,
                            {.originalPath = folder_.PathOf("original.nes"),
                             .modifiedPath = folder_.PathOf("modified.nes"),
                             .format = format},
                            {in_, out_, err_});
    }

    TempFolder folder_;
    platform::NativeFileSystem files_;
    std::istringstream in_;
    std::ostringstream out_, err_;
};

// Tables that agree print nothing, whatever else differs; files that differ elsewhere say so
// on standard error, so that an empty diff is not taken for identical files.
TEST_F(Diff, TablesThatAgreePrintNothingAndSayWhetherTheFilesDifferElsewhere)
{
    const Bytes original = WithRecords(kBefore26, kBefore1);
    Bytes elsewhere = original;
    // The bytes changed lie right against the tables: the one before Chapter 5, the one after its
    // match 26, the one before Chapter 2, and the file's last. A table read one byte too early or
    // one record too far would show up as a changed match.
    elsewhere[rom::kChapter5TableOffset - 1] ^= 0xFF;
    elsewhere[kChapter5Match26 + rom::kRecordSize] ^= 0xFF;
    elsewhere[kChapter2Match1 - 1] ^= 0xFF;
    elsewhere.back() ^= 0xFF;
    Bytes longer = original;
    // Every byte the two files share is equal here, so the length alone has to count as a
    // difference elsewhere.
    longer.push_back(0);
    const std::string differ = "vorl-tables: the tables of " + folder_.PathOf("original.nes") + " and " +
                               folder_.PathOf("modified.nes") + " are the same; the files differ elsewhere\n";
    for (const auto& [modified, err] :
         {std::pair{original, std::string()}, std::pair{elsewhere, differ}, std::pair{longer, differ}}) {
        // CSV still prints its header line when nothing changed, so the check below looks for
        // "Chapter", which a row would hold and the header does not, rather than for empty output.
        for (const auto format : {std::optional<tables::Format>(), std::optional(tables::Format::Csv)}) {
            EXPECT_EQ(Run(original, modified, format), tables::kDone);
            EXPECT_EQ(out_.str().find("Chapter"), std::string::npos) << out_.str();
            EXPECT_EQ(err_.str(), err);
        }
    }
}

TEST_F(Diff, ShowsOneBlockPerChangedMatchOfEitherTable)
{
    // Chapter 5 comes before Chapter 2, in the order of their offsets, with an empty line between
    // blocks and none after the last.
    EXPECT_EQ(Run(WithRecords(kBefore26, kBefore1), WithRecords(kAfter26, kAfter1)), tables::kTablesDiffer);
    EXPECT_EQ(out_.str(),
              "Chapter 5 match 26 at 23F6C\n"
              "  before: \"#C8\" 1, \"#C9\" 2, \"#CA\" 3, \"\" 4\n"
              "  after:  \"#C8\" 1, \"#CB\" 9, \"#CA\" 3, \"\" 4\n"
              "\n"
              "Chapter 2 match 1 at 62DBF\n"
              "  before: \"#D0\" 10, \"#D1\" 20, \"#D2\" 30, \"#D3\" 40\n"
              "  after:  \"#D0\" 10, \"#D1\" 20, \"#D2\" 30, \"\" 0\n");
    EXPECT_EQ(err_.str(), "");

    // With only the second table changed, its block has to come first in the output, without the
    // empty line that parts two blocks.
    EXPECT_EQ(Run(WithRecords(kBefore26, kBefore1), WithRecords(kBefore26, kAfter1)), tables::kTablesDiffer);
    EXPECT_TRUE(out_.str().starts_with("Chapter 2 match 1 at 62DBF\n")) << out_.str();
    EXPECT_EQ(out_.str().find("Chapter 5"), std::string::npos) << out_.str();
}

TEST_F(Diff, FindsAChangeAtEitherEndOfEitherTable)
{
    struct Case {
        const char* match;
        std::int32_t offset;
    };
    const Bytes original = sample_rom::MakeSampleRom();
    for (const Case& c : std::vector<Case>{{"Chapter 5 match 1 at 23EA4", rom::kChapter5TableOffset},
                                           {"Chapter 5 match 26 at 23F6C", kChapter5Match26},
                                           {"Chapter 2 match 1 at 62DBF", kChapter2Match1},
                                           {"Chapter 2 match 20 at 62E57", kChapter2Match1 + 19 * rom::kRecordSize}}) {
        Bytes modified = original;
        // The last byte of the record is the fourth monster's odds. Changing it in the last match
        // touches the table's very last byte, which a comparison that ends too soon would miss;
        // one bit is enough.
        modified[c.offset + rom::kRecordSize - 1] ^= 0x01;
        EXPECT_EQ(Run(original, modified), tables::kTablesDiffer) << c.match;
        EXPECT_TRUE(out_.str().starts_with(std::string(c.match) + "\n")) << c.match << ": " << out_.str();
        // The search starts at the end of the first line, so it finds the heading of a second
        // block but not that of the expected one.
        EXPECT_EQ(out_.str().find(" match ", out_.str().find('\n')), std::string::npos) << out_.str();
    }
}

TEST_F(Diff, GivesTheSameAsRowsForScripts)
{
    struct Case {
        tables::Format format;
        Bytes modified;
        std::string rows;
    };
    const Bytes original = WithRecords(kBefore26, kBefore1);
    // An empty monster is an empty field in CSV and "" in JSON, where odds are numbers and offsets
    // are strings. The offset has 0x before it in both, unlike in the text for people.
    for (const Case& c : std::vector<Case>{
             {tables::Format::Csv, WithRecords(kAfter26, kBefore1),
              "table,match,offset,before_monster1,before_odds1,before_monster2,before_odds2,before_monster3,"
              "before_odds3,before_monster4,before_odds4,after_monster1,after_odds1,after_monster2,after_odds2,"
              "after_monster3,after_odds3,after_monster4,after_odds4\r\n"
              "Chapter 5,26,0x23F6C,#C8,1,#C9,2,#CA,3,,4,#C8,1,#CB,9,#CA,3,,4\r\n"},
             {tables::Format::Json, WithRecords(kBefore26, kAfter1),
              "[\n  {\"table\":\"Chapter 2\",\"match\":1,\"offset\":\"0x62DBF\","
              "\"before\":{\"monster1\":\"#D0\",\"odds1\":10,\"monster2\":\"#D1\",\"odds2\":20,"
              "\"monster3\":\"#D2\",\"odds3\":30,\"monster4\":\"#D3\",\"odds4\":40},"
              "\"after\":{\"monster1\":\"#D0\",\"odds1\":10,\"monster2\":\"#D1\",\"odds2\":20,"
              "\"monster3\":\"#D2\",\"odds3\":30,\"monster4\":\"\",\"odds4\":0}}\n]\n"},
             // Tables that agree still make a document a script can read.
             {tables::Format::Csv, original,
              "table,match,offset,before_monster1,before_odds1,before_monster2,"
              "before_odds2,before_monster3,before_odds3,before_monster4,before_odds4,"
              "after_monster1,after_odds1,after_monster2,after_odds2,after_monster3,"
              "after_odds3,after_monster4,after_odds4\r\n"},
             {tables::Format::Json, original, "[]\n"}}) {
        // The expected status follows from the bytes, so the two cases without a change expect
        // kDone although they print a document.
        const bool same = c.modified == original;
        EXPECT_EQ(Run(original, c.modified, c.format), same ? tables::kDone : tables::kTablesDiffer);
        EXPECT_EQ(out_.str(), c.rows);
        EXPECT_EQ(err_.str(), "");
    }
}

TEST_F(Diff, ARomThatCannotBeReadOnEitherSideEndsWithStatusThree)
{
    const std::string rom = folder_.Write("rom.nes", sample_rom::MakeSampleRom());
    // One byte below the least length accepted, so the limit itself is tested and not just some
    // small file.
    const std::string shortFile = folder_.Write("short.nes", Bytes(rom::kMinimumRomLength - 1));
    const std::string missing = folder_.PathOf("missing.nes");
    for (const auto& [original, modified] : std::vector<std::pair<std::string, std::string>>{
             {missing, rom}, {rom, missing}, {shortFile, rom}, {rom, shortFile}}) {
        // Run would write both files itself, and one of them has to be missing or short here, so
        // Diff is called directly with new streams for each pair.
        std::istringstream in;
        std::ostringstream out, err;
        EXPECT_EQ(tables::Diff(files_, {.originalPath = original, .modifiedPath = modified}, {in, out, err}),
                  tables::kFileFailure);
        EXPECT_EQ(out.str(), "");
        // Exactly one path of each pair is the good ROM, so the other is the one the message has
        // to name, whichever side it stands on.
        const std::string& unreadable = original == rom ? modified : original;
        EXPECT_TRUE(err.str().starts_with("vorl-tables: " + unreadable + ": ")) << err.str();
    }
}

}  // namespace
