// An export saved again by a spreadsheet or a data tool, in the forms they write, imports
// as the tables it came from; an edit made in such a form is read as the value it means.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "harness/case_name.h"
#include "harness/temp_folder.h"
#include "platform/letter_case.h"
#include "platform/native_file_system.h"
#include "sample_rom/sample_rom.h"
#include "tables/commands.h"

namespace {

using harness::ReadWholeFile;
using harness::TempFolder;

// Checks that a table export survives being rewritten in other textual forms. The parameterized
// test exports a synthetic ROM, passes the text through a case's rewriting function, imports the
// result into the same ROM and expects neither reported changes nor altered bytes. The rewriting
// functions edit raw text through a few string helpers, so they depend on the exact layout the
// export writes. The last test begins with handwritten text instead and compares the ROM with the
// exact record bytes the edit must store.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    // The search resumes behind the inserted text, since `to` may contain `from`: the blank row
    // put before "\r\nChapter 2,1," ends in that same text and would otherwise be matched forever.
    // `from` must not be empty, as an empty text is found at every position.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Each data row of an exported CSV (which quotes none of its fields) with its fields changed.
std::string EachRow(const std::string& text, const std::function<void(std::vector<std::string>&)>& change)
{
    std::istringstream lines(text);
    std::string result;
    std::string line;
    std::getline(lines, line);
    // The header passes through unchanged; getline took only the LF, so its CR is still in `line`.
    result += line + "\n";
    while (std::getline(lines, line)) {
        line.pop_back();  // the CR of CRLF
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
        // getline yields no field after a final comma: "a,b," gives just "a" and "b". Adding the
        // empty one keeps the column count, so that changes indexing up to column 10 stay in
        // range.
        if (line.ends_with(',')) fields.emplace_back();
        change(fields);
        for (std::size_t f = 0; f < fields.size(); ++f) result += (f > 0 ? "," : "") + fields[f];
        result += "\r\n";
    }
    return result;
}

// The match number and the odds as pandas writes a column of numbers with a gap: 5.0.
void WithPoints(std::vector<std::string>& fields)
{
    // Counted from 0, column 1 is the match, 2 the offset, and the odds stand at 4, 6, 8 and 10,
    // each behind its monster.
    for (const std::size_t f : {1, 4, 6, 8, 10}) fields[f] += ".0";
}

// The same in JSON: every number after one of `keys`.
std::string JsonWithPoints(std::string text)
{
    for (const std::string key : {"\"match\":", "\"odds1\":", "\"odds2\":", "\"odds3\":", "\"odds4\":"}) {
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
            // The digits must follow the colon directly: "match":5, becomes "match":5.0, whereas a
            // space there would put the point before the number.
            const std::size_t end = text.find_first_not_of("0123456789", at + key.size());
            text.insert(end, ".0");
        }
    }
    return text;
}

struct Resaved {
    const char* name;
    const char* file;  // its extension chooses the format
    // The format asked of the export, which can differ from the form imported: the tab case
    // exports Csv and saves it as t.tsv.
    tables::Format exported;
    std::function<std::string(const std::string&)> resave;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the case's name in
// messages instead of the raw bytes of the struct.
void PrintTo(const Resaved& resaved, std::ostream* out) { *out << resaved.name; }

class ResavedExport : public testing::TestWithParam<Resaved> {};

TEST_P(ResavedExport, ImportsAsNoChange)
{
    const Resaved& resaved = GetParam();
    TempFolder folder;
    const std::string rom = folder.Write("rom.nes", sample_rom::MakeSampleRom());
    platform::NativeFileSystem files;
    std::istringstream in;
    std::ostringstream exported, out, err;
    ASSERT_EQ(tables::Export(files, {.romPath = rom, .format = resaved.exported}, {in, exported, err}), tables::kDone);
    const std::string text = resaved.resave(exported.str());
    // A replacement that matches nothing would leave a plain round trip that passes without
    // testing the form.
    ASSERT_NE(text, exported.str());
    const std::string file = folder.Write(resaved.file, std::vector<std::uint8_t>(text.begin(), text.end()));

    EXPECT_EQ(tables::Import(files, {.romPath = rom, .inputPath = file}, {in, out, err}), tables::kDone) << err.str();
    // The count is 46 in the blank-row case too, so rows of empty fields must not count as
    // matches.
    EXPECT_EQ(out.str(), "0 of 46 matches changed\n");
    EXPECT_EQ(err.str(), "");
    // MakeSampleRom gives the same bytes on every call, so a fresh image serves as the untouched
    // original.
    EXPECT_EQ(ReadWholeFile(rom), sample_rom::MakeSampleRom());
}

using tables::Format;

INSTANTIATE_TEST_SUITE_P(
    Forms, ResavedExport,
    testing::Values(
        // LibreOffice: LF line ends.
        Resaved{"LineFeeds", "t.csv", Format::Csv, [](const std::string& t) { return Replaced(t, "\r\n", "\n"); }},
        // Gnumeric: texts quoted.
        Resaved{"QuotedTexts", "t.csv", Format::Csv,
                [](const std::string& t) {
                    return Replaced(Replaced(t, "\nChapter 5,", "\n\"Chapter 5\","), "\nChapter 2,",
                                    "\n\"Chapter 2\",");
                }},
        Resaved{"SemicolonsAfterExcelsSeparatorLine", "t.csv", Format::Csv,
                [](const std::string& t) { return "sep=;\r\n" + Replaced(t, ",", ";"); }},
        // LibreOffice saves Excel's separator line again in quotes.
        Resaved{"SemicolonsAfterAQuotedSeparatorLine", "t.csv", Format::Csv,
                [](const std::string& t) { return "\"sep=;\"\n" + Replaced(t, ",", ";"); }},
        Resaved{"CommasAfterExcelsSeparatorLine", "t.csv", Format::Csv,
                [](const std::string& t) { return "sep=,\n" + t; }},
        Resaved{"Semicolons", "t.csv", Format::Csv, [](const std::string& t) { return Replaced(t, ",", ";"); }},
        Resaved{"Tabs", "t.tsv", Format::Csv, [](const std::string& t) { return Replaced(t, ",", "\t"); }},
        Resaved{"ByteOrderMarkAndBlankRows", "t.csv", Format::Csv,
                [](const std::string& t) {
                    return "\xEF\xBB\xBF" + Replaced(t, "\r\nChapter 2,1,", "\r\n,,,,,,,,,,\r\nChapter 2,1,") +
                           ",,,,,,,,,,\r\n,,,,,,,,,,\r\n";
                }},
        Resaved{"BareOffsetsOfEarlierExports", "t.csv", Format::Csv,
                [](const std::string& t) { return Replaced(t, ",0x", ","); }},
        Resaved{"OffsetsInLowerCase", "t.csv", Format::Csv,
                [](const std::string& t) {
                    return EachRow(t, [](std::vector<std::string>& row) { row[2] = platform::LowerAscii(row[2]); });
                }},
        Resaved{"OffsetsWithACapitalX", "t.csv", Format::Csv,
                [](const std::string& t) { return Replaced(t, ",0x", ",0X"); }},
        // A column formatted to eight hexadecimal digits.
        Resaved{"OffsetsPaddedToEightDigits", "t.csv", Format::Csv,
                [](const std::string& t) { return Replaced(t, ",0x", ",0x000"); }},
        Resaved{"NumbersWithLeadingZeros", "t.csv", Format::Csv,
                [](const std::string& t) {
                    return EachRow(t, [](std::vector<std::string>& row) {
                        for (const std::size_t f : {1, 4, 6, 8, 10}) row[f].insert(0, "00");
                    });
                }},
        Resaved{"EmptyOffsets", "t.csv", Format::Csv,
                [](const std::string& t) { return EachRow(t, [](std::vector<std::string>& row) { row[2].clear(); }); }},
        // pandas, once a column holds a gap: every number of it as a float.
        Resaved{"WholeNumbersWithAPointInCsv", "t.csv", Format::Csv,
                [](const std::string& t) { return EachRow(t, WithPoints); }},
        // pandas with sep=';', decimal=',', as in a locale that writes 28,0.
        Resaved{"WholeNumbersWithADecimalCommaInCsv", "t.csv", Format::Csv,
                [](const std::string& t) { return Replaced(Replaced(EachRow(t, WithPoints), ",", ";"), ".0", ",0"); }},
        Resaved{"WholeNumbersWithAPointInJson", "t.json", Format::Json, JsonWithPoints}),
    harness::CaseName());

// Each line of an exported CSV with `first` before it and `last` after it; the header's own.
std::string WithColumns(const std::string& text, const std::string& firstName, const std::string& lastName,
                        const std::function<std::string(int)>& first, const std::string& last)
{
    std::istringstream lines(text);
    std::string result;
    int row = -1;
    for (std::string line; std::getline(lines, line); ++row) {
        line.pop_back();  // the CR of CRLF
        result += (row < 0 ? firstName : first(row)) + line + (row < 0 ? lastName : last) + "\n";
    }
    return result;
}

struct DataToolFile {
    const char* name;
    const char* file;
    tables::Format exported;
    std::function<std::string(const std::string&)> resave;
    std::string note;  // after the file's name and the place
};

void PrintTo(const DataToolFile& file, std::ostream* out) { *out << file.name; }

class DataToolColumns : public testing::TestWithParam<DataToolFile> {};

// Columns no match has are left out, with one note, and the rest imports as it came.
TEST_P(DataToolColumns, AreIgnoredWithOneNote)
{
    const DataToolFile& c = GetParam();
    TempFolder folder;
    const std::string rom = folder.Write("rom.nes", sample_rom::MakeSampleRom());
    platform::NativeFileSystem files;
    std::istringstream in;
    std::ostringstream exported, out, err;
    ASSERT_EQ(tables::Export(files, {.romPath = rom, .format = c.exported}, {in, exported, err}), tables::kDone);
    const std::string text = c.resave(exported.str());
    const std::string file = folder.Write(c.file, std::vector<std::uint8_t>(text.begin(), text.end()));

    EXPECT_EQ(tables::Import(files, {.romPath = rom, .inputPath = file}, {in, out, err}), tables::kDone) << err.str();
    EXPECT_EQ(out.str(), "0 of 46 matches changed\n");
    EXPECT_EQ(err.str(), file + c.note + "\n");
    EXPECT_EQ(ReadWholeFile(rom), sample_rom::MakeSampleRom());
}

const auto kRowNumber = [](int row) { return std::to_string(row) + ","; };

INSTANTIATE_TEST_SUITE_P(
    Forms, DataToolColumns,
    testing::Values(
        // pandas' df.to_csv('casino.csv'): the index first, under an empty name.
        DataToolFile{"PandasIndex", "t.csv", Format::Csv,
                     [](const std::string& t) { return WithColumns(t, ",", "", kRowNumber, ""); },
                     ":1:1: note: ignoring a column that vorl-tables does not use: the unnamed first column"},
        // The same file read back without index_col and written again: a second index.
        DataToolFile{"PandasIndexTwice", "t.csv", Format::Csv,
                     [](const std::string& t) {
                         return WithColumns(
                             t, ",Unnamed: 0,", "", [](int row) { return std::to_string(row) + "," + kRowNumber(row); },
                             "");
                     },
                     ":1:1: note: ignoring columns that vorl-tables does not use: the unnamed first column, "
                     "\"Unnamed: 0\""},
        DataToolFile{"NotesBesideTheData", "t.csv", Format::Csv,
                     [](const std::string& t) {
                         return WithColumns(
                             t, "", ",notes,", [](int) { return ""; }, ",\"keep, maybe\",");
                     },
                     ":1:80: note: ignoring columns that vorl-tables does not use: \"notes\", an unnamed column"},
        DataToolFile{"NotesInJson", "t.json", Format::Json,
                     [](const std::string& t) { return Replaced(t, "{\"table\"", "{\"notes\":\"\",\"table\""); },
                     ":2:4: note: ignoring a key that vorl-tables does not use: \"notes\""}),
    harness::CaseName());

TEST(ResavedEdit, AValueWrittenAsADataToolWritesItIsTheValueItMeans)
{
    TempFolder folder;
    const std::string rom = folder.Write("rom.nes", sample_rom::MakeSampleRom());
    const std::string text =
        "sep=;\r\ntable;match;offset;monster1;odds1;monster2;odds2;monster3;odds3;monster4;odds4\r\n"
        ";;;;;;;;;;\r\n"
        "\"Chapter 2\";20.0;0x62E57;#C8;5.0;;0.00;#C9;255.0;;7\r\n";
    const std::string file = folder.Write("edit.csv", std::vector<std::uint8_t>(text.begin(), text.end()));
    platform::NativeFileSystem files;
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(tables::Import(files, {.romPath = rom, .inputPath = file}, {in, out, err}), tables::kDone) << err.str();
    EXPECT_NE(out.str().find("1 of 1 match changed"), std::string::npos) << out.str();
    std::vector<std::uint8_t> expected = sample_rom::MakeSampleRom();
    // Four monster numbers come first, then their four odds. The empty monster fields become 0xFF,
    // "0.00" becomes 0, and "255.0" is the largest value a byte holds.
    const std::vector<std::uint8_t> record = {0xC8, 0xFF, 0xC9, 0xFF, 5, 0, 255, 7};
    // Only the eight bytes at the row's offset are replaced, so the comparison of the whole file
    // also catches a write anywhere else.
    std::copy(record.begin(), record.end(), expected.begin() + 0x62E57);
    EXPECT_EQ(ReadWholeFile(rom), expected);
}

}  // namespace
