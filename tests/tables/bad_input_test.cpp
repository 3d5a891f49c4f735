// Bad import files: every problem is reported at the place of the value that is wrong,
// the import ends with status 1 and the ROM is not touched.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "harness/case_name.h"
#include "harness/temp_folder.h"
#include "platform/native_file_system.h"
#include "sample_rom/sample_rom.h"
#include "tables/bps_patch.h"
#include "tables/commands.h"
#include "tables/ips_patch.h"

namespace {

using harness::ReadWholeFile;
using harness::TempFolder;

const std::string kHeader = "table,match,offset,monster1,odds1,monster2,odds2,monster3,odds3,monster4,odds4\n";
// A row without a problem, so that a case built on it fails for its own reason alone. It shows
// that an offset in plain hexadecimal, an empty monster name and a "#C8" in a name's place are all
// accepted.
const std::string kGoodRow = "Chapter 5,1,23EA4,Slime,1,Orc,2,,3,#C8,4\n";

// One line of the error output, split into the place it must name and a piece of its text.
struct Expected {
    // Counted from 1 over all lines of the file: a separator line and blank rows count as well.
    int line;
    // Counted from 1, in characters and not in bytes. In "Chapter 5,1,,Slme" the name is at 14:
    // nine characters, a comma, the match at 11, a comma, the empty offset's place at 13 with its
    // comma, then the name.
    int column;
    std::string fragment;  // a part of the message that says what is wrong
};

// One file to import and what must be said about it. The list of problems has to be complete,
// because the test compares the number of lines too.
struct BadInput {
    const char* name;
    const char* file;  // its extension chooses the format
    // May hold NUL bytes. Cases that need one give the length beside the literal, since a string
    // made from the literal alone would end at the first NUL.
    std::string text;
    // In the order they are printed, which is not always the order of their places: a note on an
    // ignored column at 1:37 comes before the missing columns at 1:1.
    std::vector<Expected> problems;
};

// GoogleTest finds this by the argument's type and uses it to print the parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const BadInput& input, std::ostream* out) { *out << input.name; }

// ASCII `text` as UTF-16 or UTF-32 (`width` bytes a character), as Excel's "Unicode text"
// saves it, with the byte order mark or without.
std::string Wide(const std::string& text, int width, bool bigEndian, bool withMark)
{
    std::string wide;
    // Appends one character as `width` bytes in the chosen order. It works on the code value and
    // not on memory, so the result does not depend on the machine's own byte order.
    const auto put = [&](char32_t c) {
        for (int k = 0; k < width; ++k) {
            // Big-endian starts with the highest byte, little-endian with the lowest. For the mark
            // 0xFEFF at width 2 the shifts are 8, 0 or 0, 8, which gives FE FF or FF FE.
            const int shift = 8 * (bigEndian ? width - 1 - k : k);
            wide += static_cast<char>((c >> shift) & 0xFF);
        }
    };
    // The mark goes through the same function as the text, so its bytes tell the order of all that
    // follows.
    if (withMark) put(0xFEFF);
    // The cast keeps a negative char from widening to a huge code value.
    for (const char c : text) put(static_cast<unsigned char>(c));
    return wide;
}

// Takes the length from the vector, so the zero bytes in a patch or a ROM image survive.
std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Shared by the CSV and the JSON cases below, which run through the same checks under two
// prefixes.
class BadInputs : public testing::TestWithParam<BadInput> {};

// Runs a whole import on files in a temporary folder, with string streams for the console. It then
// checks the status, the output, the error lines one by one and at last the ROM's bytes.
TEST_P(BadInputs, ReportsEachProblemAtItsPositionAndWritesNothing)
{
    const BadInput& input = GetParam();
    TempFolder folder;
    const std::string rom = folder.Write("rom.nes", sample_rom::MakeSampleRom());
    // Written as bytes, so that line ends, NULs and wide characters reach the importer as the case
    // gives them.
    const std::string file = folder.Write(input.file, std::vector<std::uint8_t>(input.text.begin(), input.text.end()));

    platform::NativeFileSystem files;
    // Left empty: nothing can be answered on the standard input during the import.
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(tables::Import(files, {.romPath = rom, .inputPath = file}, {in, out, err}), tables::kBadInput);
    // Messages belong on the error stream; a script that reads the output must get nothing from a
    // failed import.
    EXPECT_EQ(out.str(), "");
    std::vector<std::string> lines;
    std::istringstream messages(err.str());
    for (std::string line; std::getline(messages, line);) lines.push_back(line);
    // One line for each problem and one closing line. It has to stop the test on a mismatch,
    // because the loop below indexes `lines` by the number of problems. A message with a line
    // break in it would fail here as well.
    ASSERT_EQ(lines.size(), input.problems.size() + 1) << err.str();
    for (std::size_t k = 0; k < input.problems.size(); ++k) {
        const Expected& expected = input.problems[k];
        // The full path comes first, as in "<path>:2:14: ", the form editors and compilers use to
        // jump to a place.
        const std::string place =
            file + ":" + std::to_string(expected.line) + ":" + std::to_string(expected.column) + ": ";
        EXPECT_EQ(lines[k].substr(0, place.size()), place) << lines[k];
        // The search starts after the place, so a fragment cannot be found in the path or in the
        // numbers before the message.
        EXPECT_NE(lines[k].find(expected.fragment, place.size()), std::string::npos) << lines[k];
    }
    // The closing line must tell that the ROM was left alone. A note about an ignored column comes
    // with real problems in these cases, so it does not change this.
    EXPECT_NE(lines.back().find("nothing written"), std::string::npos) << lines.back();
    // The parser's own error codes mean nothing to a user.
    EXPECT_EQ(err.str().find("json.exception"), std::string::npos) << err.str();
    // Compares with a newly made sample, so MakeSampleRom has to give the same bytes on each call.
    EXPECT_EQ(ReadWholeFile(rom), sample_rom::MakeSampleRom());
}

// An empty field is placed where its text would begin: after "Orc," at the end of a row that is
// column 43. Odds of "5.0" pass as 5 but "5.5" and "4." do not, and with semicolons a decimal
// comma works the same way. In the row with "Slïme" the odds are at 26; counting bytes would give
// 27, as the ï takes two in UTF-8. A malformed quote must not hide the problems found before it.
// Table names match in any case, so "chapter 2" is accepted.
INSTANTIATE_TEST_SUITE_P(
    Csv, BadInputs,
    testing::Values(
        BadInput{"UnknownNameWithSuggestion",
                 "t.csv",
                 kHeader + "Chapter 5,1,,Slme,1,Orc,2,,3,,4\n",
                 {{2, 14, "unknown monster \"Slme\"; closest: \"Slime\""}}},
        BadInput{"OddsOutOfRangeOrNotWhole",
                 "t.csv",
                 kHeader + "Chapter 2,3,,Slime,256,Orc,-1,Orc,2.5,Orc,\n",
                 {{2, 20, "odds1"}, {2, 28, "odds2"}, {2, 35, "odds3"}, {2, 43, "odds4"}}},
        BadInput{
            "UnknownTableAndMatch",
            "t.csv",
            kHeader + "Chapter 4,1,,Slime,1,Orc,2,,3,,4\nChapter 2,21,,Slime,1,Orc,2,,3,,4\nChapter 5,0,,,1,,2,,3,,4\n",
            {{2, 1, "unknown table \"Chapter 4\""}, {3, 11, "Chapter 2 has matches 1 to 20"}, {4, 11, "\"0\""}}},
        BadInput{"OffsetThatDisagreesInEitherForm",
                 "t.csv",
                 kHeader + "Chapter 5,2,23EA4,Slime,1,Orc,2,,3,,4\nChapter 5,3,0x23EAC,Slime,1,Orc,2,,3,,4\n",
                 {{2, 13, "which is at 23EAC"}, {3, 13, "which is at 23EB4"}}},
        BadInput{"WholeNumbersWithAPointAreTakenOthersNot",
                 "t.csv",
                 kHeader + "Chapter 5,1.0,,Slime,5.0,Orc,5.5,,3.00,,4.\n",
                 {{2, 30, "odds2 must be a whole number from 0 to 255, not \"5.5\""}, {2, 41, "odds4"}}},
        BadInput{"NumbersInNoOtherForm",
                 "t.csv",
                 kHeader + "Chapter 5,1,0x,Slime,+5,Orc, 5,,5 ,,4294967296\n" +
                     "Chapter 5,2,000023EAC,Slime,1e1,Orc,0x5,,5.0.0,,.0\n" + "Chapter 5, 3,,,1,,1,,1,,1\n" +
                     "Chapter 5,4,-23EBC,,1,,1,,1,,1\n" + "Chapter 5,5,+23EC4,,1,,1,,1,,1\n" +
                     "Chapter 5,6,0x0x23ECC,,1,,1,,1,,1\n" + "Chapter 2,4294967297,,,1,,1,,1,,1\n",
                 {{2, 13, "offset \"0x\" does not agree"},
                  {2, 22, "not \"+5\""},
                  {2, 29, "not \" 5\""},
                  {2, 33, "not \"5 \""},
                  {2, 37, "not \"4294967296\""},
                  {3, 13, "offset \"000023EAC\" does not agree"},
                  {3, 29, "not \"1e1\""},
                  {3, 37, "not \"0x5\""},
                  {3, 42, "not \"5.0.0\""},
                  {3, 49, "not \".0\""},
                  {4, 11, "unknown match number \" 3\""},
                  {5, 13, "offset \"-23EBC\""},
                  {6, 13, "offset \"+23EC4\""},
                  {7, 13, "offset \"0x0x23ECC\""},
                  {8, 11, "unknown match number \"4294967297\""}}},
        BadInput{"SemicolonsAfterASeparatorLine",
                 "t.csv",
                 "sep=;\r\n" +
                     std::string("table;match;offset;monster1;odds1;monster2;odds2;monster3;odds3;monster4;odds4\r\n") +
                     "Chapter 5;1;;Slme;1;Orc;2;;3;;4\r\n",
                 {{3, 14, "unknown monster \"Slme\""}}},
        BadInput{"WholeNumbersWithADecimalCommaAreTakenOthersNot",
                 "t.csv",
                 std::string("table;match;offset;monster1;odds1;monster2;odds2;monster3;odds3;monster4;odds4\n") +
                     "Chapter 5;1,0;;Slime;28,0;Orc;5,5;;3,00;;4\n",
                 {{2, 31, "odds2 must be a whole number from 0 to 255, not \"5,5\""}}},
        BadInput{"TabsByTheHeader",
                 "t.txt",
                 "table\tmatch\toffset\tmonster1\todds1\tmonster2\todds2\tmonster3\todds3\tmonster4\todds4\n"
                 "Chapter 2\t3\t\tSlime\t256\tOrc\t2\t\t3\t\t4\n",
                 {{2, 20, "odds1"}}},
        BadInput{"RowsOfEmptyFieldsAreBlankLines",
                 "t.csv",
                 kHeader + ",,,,,,,,,,\n\"\",,,\r\n" + "Chapter 5,1,,Slme,1,Orc,2,,3,,4\n",
                 {{4, 14, "unknown monster"}}},
        BadInput{"ColumnsCountCharacters",
                 "t.csv",
                 kHeader + "Chapter 5,1,,Sl\u00EFme,1,Orc,300,,3,,4\n",
                 {{2, 14, "unknown monster"}, {2, 26, "odds2"}}},
        BadInput{
            "Utf16WithItsMark", "t.csv", Wide(kHeader + kGoodRow, 2, false, true), {{1, 1, "UTF-16 (little-endian)"}}},
        BadInput{"Utf16BigEndianWithoutAMark",
                 "t.csv",
                 Wide(kHeader + kGoodRow, 2, true, false),
                 {{1, 1, "UTF-16 (big-endian)"}}},
        BadInput{"Utf16LittleEndianWithoutAMark",
                 "t.csv",
                 Wide(kHeader + kGoodRow, 2, false, false),
                 {{1, 1, "UTF-16 (little-endian)"}}},
        BadInput{
            "Utf32WithItsMark", "t.csv", Wide(kHeader + kGoodRow, 4, false, true), {{1, 1, "UTF-32 (little-endian)"}}},
        BadInput{"DuplicateRow",
                 "t.csv",
                 kHeader + kGoodRow + "chapter 2,1,,,0,,0,,0,,0\n" + kGoodRow,
                 {{4, 1, "Chapter 5 match 1 is also on line 2"}}},
        BadInput{"MalformedQuoteAfterAnotherProblem",
                 "t.csv",
                 kHeader + "Chapter 5,1,,Slimy,1,Orc,2,,3,,4\nChapter 5,2,,\"Orc\"x,1,Orc,2,,3,,4\n",
                 {{2, 14, "unknown monster"}, {3, 19, "after the closing quote"}}},
        BadInput{"UnclosedQuote", "t.csv", kHeader + "Chapter 5,1,,\"Slime,1,Orc,2,,3,,4\n", {{2, 14, "not closed"}}},
        // A field more, as a spreadsheet writes for a column typed beside the table, is refused
        // rather than dropped.
        BadInput{"WrongFieldCount",
                 "t.csv",
                 kHeader + "Chapter 5,1,,Slime,1\n" + "Chapter 5,2,,Slime,1,Orc,2,,3,,4,5\n",
                 {{2, 1, "5 fields, but the header has 11"}, {3, 1, "12 fields, but the header has 11"}}},
        BadInput{"HeaderWithUnknownDuplicateAndMissingColumns",
                 "t.csv",
                 "table,match,Monster1,odds1,monster1,colour\nChapter 5,1,Slime,1,Slime,red\n",
                 {{1, 37, "note: ignoring a column that vorl-tables does not use: \"colour\""},
                  {1, 1, "missing columns monster2, odds2"},
                  {1, 28, "\"monster1\" appears twice"}}},
        BadInput{"EmptyFile", "t.csv", "", {{1, 1, "no header row"}}},
        // Files that are no table text, given in the table file's place, are named for what
        // they are, and nothing of them is read.
        BadInput{"IpsPatch",
                 "c.csv",
                 Text(tables::IpsPatch({{0x62DBF, {1, 2, 3}}})),
                 {{1, 1, "this is an IPS patch; vorl-tables makes patches but does not apply them"}}},
        BadInput{"BpsPatch",
                 "c.csv",
                 Text(tables::BpsPatch(sample_rom::MakeSampleRom(), sample_rom::MakeSampleRom())),
                 {{1, 1, "this is a BPS patch; vorl-tables makes patches but does not apply them"}}},
        BadInput{"UpsPatch", "c.csv", std::string("UPS1\x80\x80\0\0", 8), {{1, 1, "this is a UPS patch"}}},
        BadInput{"RomImage",
                 "c.csv",
                 Text(sample_rom::MakeSampleRom()),
                 {{1, 1, "this is an iNES ROM image, not a table file; import takes the ROM first"}}},
        BadInput{"Workbook", "c.csv", std::string("PK\x03\x04\x14\0\0\0", 8), {{1, 1, "save the sheet as CSV"}}}),
    harness::CaseName());

// JSON values are placed at their first character, and problems of a whole object, such as missing
// keys or a repeated match, at its opening brace. In SyntaxError the first comma at 24 is good and
// the second at 25 is reported. A text that ends too early is reported one past its last
// character: 23 characters give column 24. A NUL is named as such inside a text or after the
// array, but not behind an earlier syntax error, which is then the one problem given.
INSTANTIATE_TEST_SUITE_P(
    Json, BadInputs,
    testing::Values(
        BadInput{"ValuesOfTheWrongKind",
                 "t.json",
                 "[\n {\"table\": \"Chapter 5\", \"match\": \"1\", \"monster1\": null, \"odds1\": \"7\",\n"
                 "  \"monster2\": 12, \"odds2\": 2.5, \"monster3\": \"Orc\", \"odds3\": [1],\n"
                 "  \"monster4\": \"\", \"odds4\": 300}\n]\n",
                 {{2, 34, "match: a number is expected here, not the text \"1\""},
                  {2, 51, "monster1 must be a text"},
                  {2, 66, "odds1: a number is expected here, not the text \"7\""},
                  {3, 15, "monster2"},
                  {3, 28, "odds2 must be a whole number from 0 to 255, not 2.5"},
                  {3, 61, "odds3"},
                  {4, 28, "odds4"}}},
        BadInput{"NameWithEscapesBeforeIt",
                 "t.json",
                 "[{\"table\":\"Chapter 2\",\"match\":1,\"offset\":\"\",\"monster1\":\"Or\\\"c\\\\\",\"odds1\":1,"
                 "\"monster2\":\"\",\"odds2\":1,\"monster3\":\"\",\"odds3\":1,\"monster4\":\"\",\"odds4\":1}]",
                 {{1, 56, "unknown monster \"Or\"c\\\""}}},
        BadInput{"UnknownDuplicateAndMissingKeys",
                 "t.json",
                 "[\n  {\"table\": \"Chapter 5\", \"match\": 1, \"match\": 2, \"colour\": 1}\n]",
                 {{2, 50, "note: ignoring a key that vorl-tables does not use: \"colour\""},
                  {2, 3, "missing keys monster1"},
                  {2, 38, "\"match\" appears twice"}}},
        BadInput{"DuplicateMatch",
                 "t.json",
                 "[\n{\"table\":\"Chapter 5\",\"match\":3,\"monster1\":\"\",\"odds1\":0,\"monster2\":\"\",\"odds2\":0,"
                 "\"monster3\":\"\",\"odds3\":0,\"monster4\":\"\",\"odds4\":0},\n"
                 "{\"table\":\"CHAPTER 5\",\"match\":3,\"monster1\":\"\",\"odds1\":0,\"monster2\":\"\",\"odds2\":0,"
                 "\"monster3\":\"\",\"odds3\":0,\"monster4\":\"\",\"odds4\":0}\n]",
                 {{3, 1, "Chapter 5 match 3 is also on line 2"}}},
        BadInput{"NotAnArrayOfObjects",
                 "t.json",
                 "[\n  1,\n  [\"x\"],\n  {}\n]",
                 {{2, 3, "expected a match object, found a number"},
                  {3, 3, "expected a match object, found an array"},
                  {4, 3, "missing keys"}}},
        BadInput{"TopLevelObject", "t.json", "  {\"table\": 1}", {{1, 3, "expected an array of match objects"}}},
        BadInput{"TopLevelObjectWithASyntaxError",
                 "t.json",
                 "{\"table\": 1,}",
                 {{1, 1, "expected an array of match objects"}, {1, 13, "JSON syntax error"}}},
        BadInput{"SyntaxError",
                 "t.json",
                 "[\n  {\"table\": \"Chapter 5\",, \"match\": 1}\n]",
                 {{2, 25, "JSON syntax error"}}},
        BadInput{"TruncatedText", "t.json", "[\n  {\"table\": \"Chapter 5\"", {{2, 24, "unexpected end of input"}}},
        BadInput{"TextAfterTheArray", "t.json", "[]\n]", {{2, 1, "expected end of input"}}},
        BadInput{"NulAfterTheArray", "t.json", std::string("[]\0garbage", 10), {{1, 3, "NUL"}}},
        BadInput{"NulAfterASyntaxErrorIsNotReported",
                 "t.json",
                 std::string("[,\n  \0\n]", 8),
                 {{1, 2, "JSON syntax error"}}},
        BadInput{"PatchAsJson", "t.json", Text(tables::IpsPatch({})), {{1, 1, "this is an IPS patch"}}},
        BadInput{"NulInsideAText", "t.json", std::string("[{\"table\": \"Chap\0ter 5\"}]", 25), {{1, 17, "NUL"}}},
        BadInput{"NumberTooLarge",
                 "t.json",
                 "[{\"table\":\"Chapter 5\",\"match\":1,\"odds1\":1e999}]",
                 {{1, 45, "JSON number overflow"}}},
        BadInput{"ColumnsCountCharacters",
                 "t.json",
                 "[{\"table\":\"Chapter 5\",\"match\":1,\"monster1\":\"Sl\u00EFme\",\"odds1\":300,\"monster2\":\"\","
                 "\"odds2\":0,\"monster3\":\"\",\"odds3\":0,\"monster4\":\"\",\"odds4\":0}]",
                 {{1, 44, "unknown monster"}, {1, 60, "odds1"}}},
        BadInput{"Utf32", "t.json", Wide("[]", 4, false, true), {{1, 1, "UTF-32 (little-endian)"}}}),
    harness::CaseName());

}  // namespace
