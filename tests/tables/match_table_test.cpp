// Both tables read from a ROM: each table in one positioned read, only from a file the
// editor would accept, and the record of every match in its place.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "harness/pass_through_file_system.h"
#include "harness/temp_folder.h"
#include "platform/native_file_system.h"
#include "platform/platform_error.h"
#include "sample_rom/sample_rom.h"
#include "tables/match_table.h"

namespace {

using harness::TempFolder;

// The real file system, noting the offset and length of every read.
class CountingReads final : public harness::PassThroughFileSystem {
public:
    // Entries stand in call order, so comparing the whole list checks the number of reads, their
    // order and their extent at once.
    std::vector<std::pair<std::int64_t, std::size_t>> reads;

    std::size_t ReadAt(platform::FileHandle file, std::int64_t offset, std::span<std::uint8_t> bytes) override
    {
        // Notes the length asked for, not the length returned, and does so before forwarding, so a
        // read that throws is still listed.
        reads.emplace_back(offset, bytes.size());
        return PassThroughFileSystem::ReadAt(file, offset, bytes);
    }
};

using Reads = std::vector<std::pair<std::int64_t, std::size_t>>;

TEST(MatchTables, EachTableIsReadInOnePositionedRead)
{
    TempFolder folder;
    const std::string rom = folder.Write("rom.nes", sample_rom::MakeSampleRom());
    const std::vector<std::uint8_t> bytes = sample_rom::MakeSampleRom();

    CountingReads files;
    const tables::MatchList matches = tables::ReadMatchTables(files, rom);
    // Chapter 5 has 26 records of 8 bytes, 208 in all, and Chapter 2 has 20, or 160 bytes. Reading
    // match by match would list 46 entries here, and any extra read of the file would also fail
    // the comparison.
    EXPECT_EQ(files.reads, (Reads{{0x23EA4, 26 * 8}, {0x62DBF, 20 * 8}}));
    ASSERT_EQ(matches.size(), 46u);
    for (const tables::Match& match : matches) {
        // The expected bytes come straight from the image at the match's own offset, so a record
        // paired with the wrong table or number shows up unless the two records are equal.
        const std::int32_t offset = rom::OffsetOf(match.table, match.number);
        rom::RecordBytes expected{};
        std::copy_n(bytes.begin() + offset, 8, expected.begin());
        EXPECT_EQ(match.record.ToBytes(), expected) << offset;
    }
    // The loop above trusts OffsetOf for both sides, so the last match of each table is pinned to
    // plain arithmetic: 0x23EA4 + 200 = 0x23F6C and 0x62DBF + 152 = 0x62E57.
    EXPECT_EQ(rom::OffsetOf(rom::TableId::Chapter5, 26), 0x23EA4 + 25 * 8);
    EXPECT_EQ(rom::OffsetOf(rom::TableId::Chapter2, 20), 0x62DBF + 19 * 8);

    // A new recorder starts with an empty list, so a read of the Chapter 5 table would be seen
    // here.
    CountingReads chapter2;
    const tables::MatchList only = tables::ReadMatchTables(chapter2, rom, 2);
    EXPECT_EQ(chapter2.reads, (Reads{{0x62DBF, 20 * 8}}));
    ASSERT_EQ(only.size(), 20u);
    EXPECT_EQ(only.front().table, rom::TableId::Chapter2);
    EXPECT_EQ(only.front().number, 1);
    EXPECT_EQ(only.back().number, 20);
}

TEST(MatchTables, OnlyAFileTheEditorAcceptsIsRead)
{
    TempFolder folder;
    platform::NativeFileSystem files;
    // Zero bytes of exactly the smallest accepted size still give all 46 matches: the length is
    // what decides here, not the content.
    EXPECT_EQ(tables::ReadMatchTables(files, folder.Write("exact.nes", std::vector<std::uint8_t>(524288))).size(), 46u);
    const std::string shortRom = folder.Write("short.nes", std::vector<std::uint8_t>(524287));
    try {
        tables::ReadMatchTables(files, shortRom);
        // Reached only when nothing was thrown. The try block is used instead of EXPECT_THROW
        // because the message is checked too.
        ADD_FAILURE() << "a file of 524,287 bytes was read";
    } catch (const platform::PlatformError& error) {
        EXPECT_STREQ(error.what(), "not a ROM image: 524,287 bytes, at least 524,288 needed");
    }
    EXPECT_THROW(tables::ReadMatchTables(files, folder.PathOf("missing.nes")), platform::PlatformError);
    // A folder's path must fail with the same exception type as a missing file.
    EXPECT_THROW(tables::ReadMatchTables(files, folder.Path().string()), platform::PlatformError);
}

}  // namespace
