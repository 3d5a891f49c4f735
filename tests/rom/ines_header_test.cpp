/*
 * Checks the text that rom::HeaderMismatch gives for the start of a ROM image, where an empty text
 * means that the header fits. A table of byte sequences, mostly made by changing one byte of a
 * good header, runs through a parameterized test. A second test writes whole and cut files to a
 * temporary folder and passes them as open files, so the reading of the first bytes is covered as
 * well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/case_name.h"
#include "harness/temp_folder.h"
#include "platform/native_file_system.h"
#include "rom/ines_header.h"
#include "sample_rom/sample_rom.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The first bytes of a Dragon Warrior 4 image: mirroring and battery bits in byte 6 beside
// the mapper's low nibble, as a dump may carry them.
const Bytes kGameHeader = {'N', 'E', 'S', 0x1A, 32, 0, 0x13, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// Changes one byte of a copy, so a mismatch can come from that byte alone; `at` must be below 16.
Bytes With(std::size_t at, std::uint8_t value)
{
    Bytes bytes = kGameHeader;
    bytes[at] = value;
    return bytes;
}

struct HeaderCase {
    const char* name;
    Bytes start;
    // Compared whole, so a change of wording in the message needs a change here.
    std::string mismatch;
};

// The mapper number joins the high nibbles of bytes 6 and 7: 0x40 in byte 6 gives 4, and 0x10 in
// byte 7 beside the unchanged 0x13 gives 16 + 1 = 17.
const HeaderCase kCases[] = {
    {"the game's header", kGameHeader, ""},
    {"the header followed by the image",
     [] {
         Bytes b = kGameHeader;
         // The bytes after the sixteenth must not affect the answer.
         b.resize(4096, 0xEA);
         return b;
     }(),
     ""},
    {"no bytes", {}, "has no iNES header"},
    {"fifteen bytes of the header", Bytes(kGameHeader.begin(), kGameHeader.end() - 1), "has no iNES header"},
    {"a lower-case signature", With(0, 'n'), "has no iNES header"},
    {"no end-of-file character", With(3, 0x00), "has no iNES header"},
    {"16 program banks", With(4, 16), "has an iNES header for 16 program banks of 16 KiB, not 32"},
    {"mapper 4", With(6, 0x40), "has an iNES header for mapper 4, not 1"},
    {"mapper 0", With(6, 0x03), "has an iNES header for mapper 0, not 1"},
    {"a mapper's high nibble in byte 7", With(7, 0x10), "has an iNES header for mapper 17, not 1"},
};

class HeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderTest, TellsWhatDiffersFromTheGamesHeader)
{
    EXPECT_EQ(rom::HeaderMismatch(GetParam().start), GetParam().mismatch);
}

INSTANTIATE_TEST_SUITE_P(Starts, HeaderTest, ::testing::ValuesIn(kCases), harness::CaseName());

TEST(HeaderOfFile, ReadsTheFirstBytesOfTheOpenFile)
{
    harness::TempFolder folder;
    platform::NativeFileSystem files;
    Bytes sample = sample_rom::MakeSampleRom();
    // A dump without its header starts with what follows it.
    const Bytes headerless(sample.begin() + rom::kInesHeaderSize, sample.end());
    // The last two files are shorter than a header: a short read has to give the same answer as a
    // wrong signature, not an exception.
    const struct {
        std::string path;
        std::string mismatch;
    } cases[] = {
        {folder.Write("sample.nes", sample), ""},
        {folder.Write("headerless.nes", headerless), "has no iNES header"},
        {folder.Write("tiny.nes", {'N', 'E', 'S', 0x1A}), "has no iNES header"},
        {folder.Write("empty.nes", {}), "has no iNES header"},
    };
    for (const auto& c : cases) {
        const auto file = platform::OpenFile::OpenExisting(files, c.path, platform::FileAccess::ReadOnly);
        // Stops here if the file did not open, since the next line dereferences it.
        ASSERT_TRUE(file);
        EXPECT_EQ(rom::HeaderMismatch(*file), c.mismatch) << c.path;
    }
}

}  // namespace
