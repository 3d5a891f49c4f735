// An image without the iNES header of Dragon Warrior 4 (a dump without its header, any other
// file of a ROM's length) holds the tables elsewhere than they are read: the commands that
// write refuse it unless given --any-image, the others warn of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "command_run.h"
#include "harness/temp_folder.h"
#include "sample_rom/sample_rom.h"

namespace {

using harness::ReadWholeFile;
using harness::TempFolder;

struct Image {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* mismatch;
};

std::vector<Image> ForeignImages()
{
    // The game's image without its 16 header bytes, still long enough to be taken for one.
    std::vector<std::uint8_t> headerless = sample_rom::MakeSampleRom();
    headerless.erase(headerless.begin(), headerless.begin() + 16);
    headerless.resize(headerless.size() + 16);
    std::vector<std::uint8_t> random(600'000);
    std::mt19937 generator(27);
    std::generate(random.begin(), random.end(), [&] { return static_cast<std::uint8_t>(generator()); });
    random[0] = 'N';  // a near miss: only the signature's first letter
    std::vector<std::uint8_t> otherMapper = sample_rom::MakeSampleRom();
    otherMapper[6] = 0x40;
    return {{"headerless.nes", headerless, "has no iNES header"},
            {"random.nes", random, "has no iNES header"},
            {"mapper4.nes", otherMapper, "has an iNES header for mapper 4, not 1"}};
}

TEST(ForeignImage, IsRefusedForWritingWithoutAnyImageAndWarnedOfOtherwise)
{
    struct Case {
        std::vector<std::string> arguments;  // IMAGE stands for the foreign image
        int status;
        bool refused;       // else warned of
        bool imageWritten;  // the foreign image changes
    };
    const std::vector<Case> cases = {
        {{"show", "IMAGE"}, 0, false, false},
        {{"export", "IMAGE"}, 0, false, false},
        {{"diff", "IMAGE", "IMAGE"}, 0, false, false},
        {{"import", "IMAGE", "in.csv", "--dry-run"}, 0, false, false},
        {{"import", "IMAGE", "in.csv"}, 3, true, false},
        {{"import", "IMAGE", "in.csv", "--patch", "out.ips"}, 3, true, false},
        {{"patch", "IMAGE", "rom.nes", "-o", "out.ips"}, 3, true, false},
        {{"patch", "rom.nes", "IMAGE", "-o", "out.ips"}, 3, true, false},
        {{"import", "IMAGE", "in.csv", "--any-image"}, 0, false, true},
        {{"patch", "rom.nes", "IMAGE", "-o", "out.ips", "--any-image"}, 0, false, false},
    };
    for (const Image& image : ForeignImages()) {
        for (const Case& c : cases) {
            TempFolder folder;
            folder.Write("rom.nes", sample_rom::MakeSampleRom());
            folder.Write(image.name, image.bytes);
            const std::string csv =
                "table,match,monster1,odds1,monster2,odds2,monster3,odds3,monster4,odds4\n"
                "Chapter 5,1,Slime,1,Slime,1,Slime,1,Slime,1\n";
            folder.Write("in.csv", std::vector<std::uint8_t>(csv.begin(), csv.end()));
            std::vector<std::string> arguments = c.arguments;
            std::replace(arguments.begin(), arguments.end(), std::string("IMAGE"), std::string(image.name));
            const tables_test::Outcome outcome = tables_test::RunCommand(folder, arguments);
            const std::string name = std::string(image.name) + " " + arguments[0] + " " + arguments.back();
            EXPECT_EQ(outcome.status, c.status) << name << ": " << outcome.err;
            const std::string said =
                "vorl-tables: " + std::string(image.name) + ": " + image.mismatch +
                ": not a Dragon Warrior 4 ROM with its header; " +
                (c.refused ? "nothing written (--any-image writes all the same)" : "read all the same") + "\n";
            EXPECT_TRUE(outcome.err.starts_with(said)) << name << ": " << outcome.err;
            EXPECT_EQ(ReadWholeFile(folder.PathOf(image.name)) != image.bytes, c.imageWritten) << name;
            if (c.refused) {
                EXPECT_FALSE(folder.Entries().contains("out.ips")) << name;
            }
        }
    }
    // The game's own image is taken without a word.
    TempFolder folder;
    folder.Write("rom.nes", sample_rom::MakeSampleRom());
    EXPECT_EQ(tables_test::RunCommand(folder, {"show", "rom.nes"}).err, "");
}

}  // namespace
