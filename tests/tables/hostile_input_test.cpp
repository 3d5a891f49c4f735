// Import files made to hurt: too large to be a table, full of problems, or holding text a
// terminal would act on. The import reads no further than its limit, lists a bounded
// number of problems, and every value and name it repeats is cut and escaped.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "harness/temp_folder.h"
#include "platform/native_file_system.h"
#include "sample_rom/sample_rom.h"
#include "tables/commands.h"

namespace {

using harness::ReadWholeFile;
using harness::TempFolder;

const std::string kHeader = "table,match,monster1,odds1,monster2,odds2,monster3,odds3,monster4,odds4\n";

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

class HostileInput : public testing::Test {
protected:
    void SetUp() override { rom_ = folder_.Write("rom.nes", sample_rom::MakeSampleRom()); }

    // Writes `text` under `name` and imports it into the ROM. The name goes into the messages too,
    // which lets a case put its odd characters there. No patch path is given, so an accepted file
    // would change the ROM itself; the check after each run shows that a refused one left it
    // untouched.
    Outcome Import(const std::string& name, const std::string& text)
    {
        const std::string file = folder_.Write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
        platform::NativeFileSystem files;
        std::istringstream in;
        std::ostringstream out, err;
        const int status = tables::Import(files, {.romPath = rom_, .inputPath = file}, {in, out, err});
        EXPECT_EQ(ReadWholeFile(rom_), sample_rom::MakeSampleRom()) << "the ROM changed";
        return {status, out.str(), err.str()};
    }

    // getline drops each line end and gives no empty line after the last one, so the size is the
    // number of lines printed.
    std::vector<std::string> Lines(const std::string& text)
    {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    TempFolder folder_;
    std::string rom_;
};

TEST_F(HostileInput, AFileLargerThanTheLimitIsRefusedAtItsFirstBytePast)
{
    const std::string refusal = "larger than 1 MiB, which no table file is; nothing written\n";
    // The text is one byte too long. The refusal has no line or column, unlike a problem found in
    // the content.
    const Outcome past = Import("past.csv", std::string(tables::kLargestInput + 1, 'x'));
    EXPECT_EQ(past.status, tables::kBadInput);
    EXPECT_EQ(past.err, "vorl-tables: " + folder_.PathOf("past.csv") + ": " + refusal);

    // As large as allowed: read, and found to be no table.
    const Outcome atLimit = Import("limit.csv", std::string(tables::kLargestInput, 'x'));
    EXPECT_EQ(atLimit.status, tables::kBadInput);
    // At exactly the limit the file must get past the size check. It is then one huge column name,
    // shown as its first 40 characters and "...".
    EXPECT_EQ(atLimit.err.find("larger than"), std::string::npos) << atLimit.err;
    EXPECT_NE(atLimit.err.find("does not use: \"" + std::string(40, 'x') + "...\""), std::string::npos) << atLimit.err;
}

TEST_F(HostileInput, ListsAtMostTheStatedNumberOfProblemsAndCountsTheRest)
{
    // At the limit every problem is listed and no rest is counted; five more give the same list
    // and "... and 5 more".
    for (const std::size_t count : {tables::kMostProblemsShown, tables::kMostProblemsShown + 5}) {
        std::string text = kHeader;
        // Each row has to add exactly one problem, as the closing line gives `count` as the total.
        // 256 is one more than the single byte a match's odds are kept in can hold.
        for (std::size_t k = 0; k < count; ++k) text += "Chapter 5," + std::to_string(k + 1) + ",Slime,1,,1,,1,,256\n";
        const Outcome outcome = Import("many.csv", text);
        EXPECT_EQ(outcome.status, tables::kBadInput);
        const std::vector<std::string> lines = Lines(outcome.err);
        const std::size_t shown = std::min(count, tables::kMostProblemsShown);
        const bool counted = count > shown;
        // The problems shown, the line counting the rest if there is one, and the closing line.
        ASSERT_EQ(lines.size(), shown + (counted ? 1 : 0) + 1) << outcome.err;
        for (std::size_t k = 0; k < shown; ++k) {
            EXPECT_NE(lines[k].find(':' + std::to_string(k + 2) + ':'), std::string::npos) << lines[k];
        }
        if (counted) {
            EXPECT_EQ(lines[shown], "... and 5 more");
        }
        EXPECT_EQ(lines.back(), "vorl-tables: " + folder_.PathOf("many.csv") + ": " + std::to_string(count) +
                                    " problems; nothing written");
    }
}

TEST_F(HostileInput, RepeatedValuesAndNamesAreEscapedAndCut)
{
    struct Case {
        const char* file;
        std::string text;
        std::string shown;  // within the first message
    };
    // The sequence with which a terminal sets its window title, ended by the BEL character.
    // Printed raw, it would rename the window of whoever runs the import.
    const std::string retitle = "\x1B]0;owned\x07";
    // The cut leaves 40 characters of the source; in unclosed.json the opening quote is one of
    // them, so 39 x follow. That file stays a few bytes below the size limit, or it would be
    // refused before being parsed. The JSON escapes are decoded by the parser and have to be
    // escaped again in the message. Some literals are split in two because a hex escape would take
    // a following digit as part of itself. In 2:13, "Chapter 5,1," fills columns 1 to 12.
    const std::vector<Case> cases = {
        {"name.csv", kHeader + "Chapter 5,1," + retitle + "Slime,1,,1,,1,,1\n",
         "unknown monster \"\\x1B]0;owned\\x07Slime\""},
        {"long.csv", kHeader + "Chapter 5,1," + std::string(500, 'A') + ",1,,1,,1,,1\n",
         "unknown monster \"" + std::string(40, 'A') + "...\"\n"},
        {"odds.csv",
         kHeader + "Chapter 5,1,,1,,1,,1,,\xE2\x80\xAE"
                   "1\n",
         "not \"\\u202E1\""},
        {"column.csv", "table,match,mon\x1B[2Jster1\n", "does not use: \"mon\\x1B[2Jster1\""},
        {"key.json", "[{\"table\":\"Chapter 5\",\"match\":1,\"\\u001b[2J\":0}]", "does not use: \"\\x1B[2J\""},
        {"table.json", "[{\"table\":\"\\u0000Chapter 5\",\"match\":1}]", "unknown table \"\\0Chapter 5\""},
        {"unclosed.json", "[{\"table\":\"" + std::string(tables::kLargestInput - 20, 'x'),
         "last read: '\"" + std::string(39, 'x') + "...'\n"},
        {"digits.json", "[{\"table\":\"Chapter 5\",\"match\":" + std::string(400, '7') + "}]",
         "number overflow parsing '" + std::string(40, '7') + "...'\n"},
        {"format.csv",
         kHeader + "Chapter 5,1,\xD8\x80"
                   "1\xF0\x9D\x85\xB3Slime,1,,1,,1,,1\n",
         "unknown monster \"\\u06001\\U0001D173Slime\""},
        {"bad\xE2\x80\x8Bname\xC2\xA0.csv", kHeader + "Chapter 5,1,Slim,1,,1,,1,,1\n",
         "bad\\u200Bname\\u00A0.csv:2:13: "},
#ifndef _WIN32
        // Characters no Windows file name may hold.
        {"bad\x1B[2J\nname.csv", kHeader + "Chapter 5,1,Slim,1,,1,,1,,1\n", "bad\\x1B[2J\\x0Aname.csv:2:13: "},
#endif
    };
    for (const Case& c : cases) {
        const Outcome outcome = Import(c.file, c.text);
        EXPECT_EQ(outcome.status, tables::kBadInput) << c.file;
        EXPECT_NE(outcome.err.find(c.shown), std::string::npos) << c.file << ": " << outcome.err;
        // The zero byte is searched for as well: a std::string can hold one, and printing the text
        // as a C string would hide all that follows it.
        for (const char control : {'\x1B', '\x07', '\0'}) {
            EXPECT_EQ(outcome.err.find(control), std::string::npos) << c.file << ": " << outcome.err;
        }
        // Every line of a message is one line: a name's line break is shown, not made.
        for (const std::string& line : Lines(outcome.err)) {
            // A raw line break in a name would leave a line that has neither the program's name at
            // its start nor a file name and position in it.
            EXPECT_TRUE(line.starts_with("vorl-tables: ") || line.find(".csv:") != std::string::npos ||
                        line.find(".json:") != std::string::npos)
                << c.file << ": " << line;
        }
    }
}

#ifndef _WIN32
// Windows allows no control character in a file name.
TEST_F(HostileInput, APatchsSummaryShowsItsNamesEscaped)
{
    // This table is a good one: names have to be escaped in the output of a run that succeeds, not
    // just in error messages.
    const std::string csv = kHeader + "Chapter 5,1,Slime,1,Slime,1,Slime,1,Slime,1\n";
    const std::string input = folder_.Write("in.csv", std::vector<std::uint8_t>(csv.begin(), csv.end()));
    const std::string patch = folder_.PathOf("retitle\x1B]0;owned\x07.ips");
    platform::NativeFileSystem files;
    std::istringstream in;
    std::ostringstream out, err;
    // With a patch path the changes go to that file, and the summary naming it goes to standard
    // output.
    EXPECT_EQ(tables::Import(files, {.romPath = rom_, .inputPath = input, .patchPath = patch}, {in, out, err}),
              tables::kDone)
        << err.str();
    EXPECT_NE(out.str().find("retitle\\x1B]0;owned\\x07.ips; "), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find('\x1B'), std::string::npos) << out.str();
}
#endif

// Every problem is placed by its line and column: finding the column must not walk the
// whole line each time, or a file that is one long line takes minutes.
TEST_F(HostileInput, AFileOfOneLongLineIsReadAboutAsFastAsOneOfManyLines)
{
    struct Case {
        const char* file;
        std::string start;
        std::string unit;  // repeated to the largest input, apart by a line end or not
        std::string end;
    };
    for (const Case& c :
         {Case{"long.csv", kHeader, "x,", "x\n"}, Case{"long.json", "[{", "\"key\":0,", "\"key\":0}]"}}) {
        // Builds nearly the same amount of text with and without line ends and times its import.
        // Writing the file and comparing the ROM are timed too, but they cost both runs about the
        // same.
        const auto timed = [&](const std::string& separator) {
            std::string text = c.start;
            // The end is counted in beforehand, so the text never passes the limit; a larger file
            // would be refused at once and the time would say nothing.
            while (text.size() + c.unit.size() + separator.size() + c.end.size() <= tables::kLargestInput) {
                text += c.unit + separator;
            }
            text += c.end;
            const auto start = std::chrono::steady_clock::now();
            EXPECT_EQ(Import(c.file, text).status, tables::kBadInput) << c.file;
            return std::chrono::steady_clock::now() - start;
        };
        const auto manyLines = timed("\n");
        const auto oneLine = timed("");
        // Measured against the other run and not against a fixed time, so a slow machine slows
        // both. The factor and the second allow for noise, while a walk over the whole line for
        // each problem grows with the square of its length and goes far past them.
        EXPECT_LT(oneLine, 10 * manyLines + std::chrono::seconds(1)) << c.file;
    }
}

// A name far longer than any monster's cannot be close to one: checking it must cost about
// what any other problem of its size does, not an edit distance against every name.
TEST_F(HostileInput, LongUnknownNamesCostAboutAsMuchAsAnyOtherProblemOfTheirSize)
{
    struct Case {
        const char* file;
        std::size_t length;  // of each name
        std::size_t rows;
    };
    // Both files have to stay within 1 MiB, 1048576 bytes. The 200 bytes left free in the first
    // hold the header and the rest of the row. In the second, 2000 rows of 524 bytes and the
    // header's 72 make 1048072, so there is no room for even one more row.
    for (const Case& c : {Case{"one.csv", tables::kLargestInput - 200, 1}, Case{"many.csv", 500, 2000}}) {
        const auto timed = [&](const std::string& row) {
            std::string text = kHeader;
            for (std::size_t k = 0; k < c.rows; ++k) text += row;
            const auto start = std::chrono::steady_clock::now();
            const Outcome outcome = Import(c.file, text);
            EXPECT_EQ(outcome.status, tables::kBadInput) << c.file;
            // The messages are returned with the time, so each run can be shown to have met the
            // problem it is meant to measure.
            return std::pair(std::chrono::steady_clock::now() - start, outcome.err);
        };
        // The same value is put first where a name belongs and then where odds belong. The files
        // are almost equally long, so a large gap in time comes from how a name is checked.
        const std::string value(c.length, 'q');
        const auto [names, namesErr] = timed("Chapter 5,1," + value + ",1,,1,,1,,1\n");
        EXPECT_NE(namesErr.find("unknown monster \"" + std::string(40, 'q') + "...\""), std::string::npos) << namesErr;
        const auto [odds, oddsErr] = timed("Chapter 5,1,,1,,1,,1,," + value + "\n");
        EXPECT_NE(oddsErr.find("not \"" + std::string(40, 'q') + "...\""), std::string::npos) << oddsErr;
        // The fixed half second keeps very short runs from failing on noise alone.
        EXPECT_LT(names, 5 * odds + std::chrono::milliseconds(500)) << c.file;
    }
}

}  // namespace
