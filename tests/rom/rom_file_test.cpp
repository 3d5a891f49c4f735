/*
 * Runs the ROM file functions against real files in a temporary folder: the length check, and
 * reading and writing 8-byte records at an offset. Most tests use the native file system through
 * one shared object; the test of short reads puts a faulty one in its place. Files are filled with
 * a known byte pattern, so a record read from the wrong place or a stray write shows in the
 * comparison. A missing or empty file gives no record when read but an exception when written, and
 * a range outside the file throws in both directions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "harness/faulty_file_system.h"
#include "harness/host_skips.h"
#include "harness/records.h"
#include "harness/temp_folder.h"
#include "harness/unprivileged.h"
#include "platform/native_file_system.h"
#include "platform/platform_error.h"
#include "rom/rom_file.h"

namespace {

using harness::ReadWholeFile;
using harness::TempFolder;
using platform::PlatformError;

// Made on first use and shared by the tests that need no faults.
platform::FileSystem& Files()
{
    static platform::NativeFileSystem files;
    return files;
}

// Multiplying by 7, which is odd, makes any 256 bytes in a row all different, so data read one
// place off does not match. Byte 41 is 290 mod 256 = 34.
std::vector<std::uint8_t> Pattern(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return bytes;
}

TEST(RomFile, AcceptsFromExactlyTheMinimumLength)
{
    TempFolder folder;
    // The limit is 512 KiB, tested at the exact length and one byte to either side.
    EXPECT_TRUE(rom::IsLongEnoughForRom(Files(), folder.Write("big.nes", std::vector<std::uint8_t>(524288))));
    EXPECT_TRUE(rom::IsLongEnoughForRom(Files(), folder.Write("bigger.nes", std::vector<std::uint8_t>(524289))));
    EXPECT_FALSE(rom::IsLongEnoughForRom(Files(), folder.Write("short.nes", std::vector<std::uint8_t>(524287))));
    EXPECT_FALSE(rom::IsLongEnoughForRom(Files(), folder.Write("empty.nes", {})));
    EXPECT_FALSE(rom::IsLongEnoughForRom(Files(), folder.PathOf("missing.nes")));
    // Here a plain file stands where a folder is needed; that counts as a missing file, so the
    // answer is false and not an exception.
    EXPECT_FALSE(rom::IsLongEnoughForRom(Files(), folder.PathOf("short.nes/below")));
    EXPECT_FALSE(rom::IsLongEnoughForRom(Files(), ""));
    // A folder, and a name longer than file systems take, are errors and not short files.
    EXPECT_THROW(rom::IsLongEnoughForRom(Files(), folder.Path().string()), PlatformError);
    EXPECT_THROW(rom::IsLongEnoughForRom(Files(), std::string(5000, 'x')), PlatformError);
}

TEST(RomFile, ReadsAndWritesEveryByteValueInPlace)
{
    TempFolder folder;
    const auto original = Pattern(4096);
    const std::string path = folder.Write("rom.nes", original);

    const rom::CasinoRecord record{{0x00, 0xFF, 0xC3, 0x30}, {0xFF, 0x00, 0x80, 0x7F}};
    // An odd offset, so nothing may rely on records being aligned.
    rom::WriteRecord(Files(), path, 0x101, record);
    EXPECT_EQ(rom::ReadRecord(Files(), path, 0x101), record);

    auto expected = original;
    const auto bytes = record.ToBytes();
    // Bytes 0x101 to 0x108 alone may differ from the original.
    std::copy(bytes.begin(), bytes.end(), expected.begin() + 0x101);
    EXPECT_EQ(ReadWholeFile(path), expected);
}

TEST(RomFile, ReadsTheBytesInRecordOrder)
{
    TempFolder folder;
    const std::string path = folder.Write("rom.nes", {1, 2, 3, 4, 5, 6, 7, 8, 9});
    // Starts at 1, so the byte before the record must not turn up in it.
    const auto record = rom::ReadRecord(Files(), path, 1);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->monsterIds, (std::array<std::uint8_t, 4>{2, 3, 4, 5}));
    EXPECT_EQ(record->odds, (std::array<std::uint8_t, 4>{6, 7, 8, 9}));
}

TEST(RomFile, MissingOrEmptyFileIsNothingToReadAndIsLeftAlone)
{
    TempFolder folder;
    const std::string empty = folder.Write("empty.nes", {});
    // No record is an empty optional here, not an exception.
    EXPECT_EQ(rom::ReadRecord(Files(), folder.PathOf("missing.nes"), 0), std::nullopt);
    EXPECT_EQ(rom::ReadRecord(Files(), folder.PathOf("no/such/folder.nes"), 0), std::nullopt);
    EXPECT_EQ(rom::ReadRecord(Files(), empty, 0), std::nullopt);
    // Opening for reading must not have created the missing file.
    EXPECT_EQ(folder.Entries(), (std::set<std::string>{"empty.nes"}));
    EXPECT_EQ(std::filesystem::file_size(empty), 0u);
}

TEST(RomFile, WritingToAMissingOrEmptyFileFailsAndCreatesNothing)
{
    TempFolder folder;
    const std::string empty = folder.Write("empty.nes", {});
    EXPECT_THROW(rom::WriteRecord(Files(), folder.PathOf("missing.nes"), 0, {}), PlatformError);
    EXPECT_THROW(rom::WriteRecord(Files(), empty, 0, {}), PlatformError);
    EXPECT_EQ(folder.Entries(), (std::set<std::string>{"empty.nes"}));
    EXPECT_EQ(std::filesystem::file_size(empty), 0u);
}

TEST(RomFile, ARecordMustLieWhollyInsideTheFile)
{
    TempFolder folder;
    const auto original = Pattern(100);
    const std::string path = folder.Write("rom.nes", original);

    // The last offset that fits: 92 + 8 = 100.
    EXPECT_TRUE(rom::ReadRecord(Files(), path, 92));
    // 93 would end one byte past the end. At -8 the record would end exactly at 0, which a check
    // of the end alone would let through.
    for (std::int32_t offset : {93, 99, 100, 5000, -1, -8}) {
        EXPECT_THROW(rom::ReadRecord(Files(), path, offset), PlatformError) << offset;
        EXPECT_THROW(rom::WriteRecord(Files(), path, offset, {}), PlatformError) << offset;
    }
    EXPECT_EQ(ReadWholeFile(path), original);
}

// A read may fill less than it was asked for: the rest is read on, and a file that ends
// before the record (cut short by another program after it was opened) fails the load
// rather than giving zeros for the missing bytes.
TEST(RomFile, AReadThatStopsShortIsReadOnOrFails)
{
    TempFolder folder;
    const auto original = Pattern(100);
    const std::string path = folder.Write("rom.nes", original);

    harness::FaultyFileSystem piecemeal;
    // With at most 3 bytes a read, a record takes three reads: 3, 3 and 2 bytes.
    piecemeal.readLimit = 3;
    EXPECT_EQ(rom::ReadRecord(piecemeal, path, 41), harness::RecordAt(original, 41));
    const auto records = rom::ReadRecords(piecemeal, path, 2, 12);
    ASSERT_TRUE(records);
    // The twelfth record starts at 2 + 88 = 90 and ends at 98, inside the 100 bytes.
    EXPECT_EQ(records->back(), harness::RecordAt(original, 2 + 8 * 11));

    // The record at 41 is cut after four bytes, right at its start, and with the whole file gone.
    for (const std::int64_t cutAt : {45, 41, 0}) {
        harness::FaultyFileSystem cut;
        cut.readLimit = 2;
        cut.readableLength = cutAt;
        try {
            rom::ReadRecord(cut, path, 41);
            ADD_FAILURE() << "a record read from a file cut at " << cutAt;
        } catch (const PlatformError& error) {
            // The file ending too early is told apart from a device error by its reason.
            EXPECT_EQ(error.Reason(), platform::FailureReason::OutsideFile) << cutAt;
        }
        EXPECT_THROW(rom::WriteRecord(cut, path, 41, {}), PlatformError) << cutAt;
    }
    EXPECT_EQ(ReadWholeFile(path), original);
}

TEST(RomFile, AFolderAtThePathFails)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "dir.nes");
    EXPECT_THROW(rom::ReadRecord(Files(), folder.PathOf("dir.nes"), 0), PlatformError);
    EXPECT_THROW(rom::WriteRecord(Files(), folder.PathOf("dir.nes"), 0, {}), PlatformError);
}

TEST(RomFile, APathWithANulCharacterIsNoPathToTheFileBeforeIt)
{
    TempFolder folder;
    // Long enough to pass as a ROM, so the length check would answer true if the path were cut at
    // the NUL.
    const auto original = Pattern(524288);
    const std::string path = folder.Write("rom.nes", original);
    // System calls end a path at its first NUL, so passed on unchecked this one would open rom.nes
    // itself.
    const std::string withNul = path + std::string(1, '\0') + "x";
    EXPECT_THROW(rom::IsLongEnoughForRom(Files(), withNul), PlatformError);
    EXPECT_THROW(rom::ReadRecord(Files(), withNul, 0), PlatformError);
    EXPECT_THROW(rom::WriteRecord(Files(), withNul, 0, {}), PlatformError);
    EXPECT_EQ(ReadWholeFile(path), original);
}

TEST(RomFile, AReadOnlyFileCanBeViewedButNotWritten)
{
    VORL_SKIP_WITHOUT_PROCESSES();
    TempFolder folder;
    const auto original = Pattern(64);
    const std::string path = folder.Write("rom.nes", original);
    harness::MakeReadOnly(path);

    // Root may write to a read-only file, so the attempt has to run without those rights to prove
    // anything.
    const bool viewedButNotWritten = harness::RunUnprivileged([&] {
        if (!rom::ReadRecord(Files(), path, 8)) return false;
        try {
            rom::WriteRecord(Files(), path, 8, {});
        } catch (const PlatformError&) {
            return true;
        }
        return false;
    });
    EXPECT_TRUE(viewedButNotWritten);
    EXPECT_EQ(ReadWholeFile(path), original);
}

}  // namespace

// Stands outside the unnamed namespace, whose helpers and using-declarations still reach the rest
// of the file.
TEST(RomFile, ReadsARunOfRecordsInFileOrderWhenItLiesWhollyInside)
{
    TempFolder folder;
    const auto original = Pattern(100);
    const std::string path = folder.Write("rom.nes", original);

    // Twelve records from offset 3 end at 99, just inside the file.
    const auto records = rom::ReadRecords(Files(), path, 3, 12);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 12u);
    for (std::size_t n = 0; n < records->size(); ++n)
        EXPECT_EQ((*records)[n], harness::RecordAt(original, 3 + 8 * static_cast<std::int64_t>(n))) << n;
    // A count of zero gives an empty list, unlike the empty optional for a missing file.
    EXPECT_EQ(rom::ReadRecords(Files(), path, 0, 0), std::vector<rom::CasinoRecord>{});
    // Twelve records from 5 would end at 101. The largest count times 8 wraps to -8 in 32 bits, so
    // a size worked out in that width would seem to fit.
    for (const auto& [offset, count] : std::vector<std::pair<std::int32_t, std::int32_t>>{
             {5, 12}, {96, 1}, {100, 1}, {-1, 1}, {0, -1}, {0, 0x7FFFFFFF}}) {
        EXPECT_THROW(rom::ReadRecords(Files(), path, offset, count), PlatformError) << offset << " " << count;
    }
    EXPECT_EQ(rom::ReadRecords(Files(), folder.PathOf("missing.nes"), 0, 2), std::nullopt);
    EXPECT_EQ(rom::ReadRecords(Files(), folder.Write("empty.nes", {}), 0, 2), std::nullopt);
    EXPECT_EQ(ReadWholeFile(path), original);
}
