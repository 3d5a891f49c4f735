// The command line run in process, as the program runs it: which stream gets what, the
// exit statuses, the options' values in any letter case, --dry-run and the usage messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "command_run.h"
#include "harness/temp_folder.h"
#include "sample_rom/sample_rom.h"

namespace {

using harness::ReadWholeFile;
using harness::TempFolder;
using tables_test::Outcome;

// The iterator pair keeps every byte, NULs included, so the content of a binary file can be
// compared directly with the text in an Outcome.
std::string TextOf(const std::string& path)
{
    const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
    return {bytes.begin(), bytes.end()};
}

// GoogleTest builds a new fixture for each TEST_F, so a test that imports into the ROM cannot
// disturb the next one. Within one test the folder keeps its state: a later Run sees what an
// earlier one wrote.
class CommandLine : public testing::Test {
protected:
    // Write hands back the path, which rom_ keeps for reading the image back. The command lines
    // themselves mostly say "rom.nes", which works because Run starts the command in this folder.
    void SetUp() override { rom_ = folder_.Write("rom.nes", sample_rom::MakeSampleRom()); }

    // The arguments leave out the program's name. Without `input`, the command finds its standard
    // input empty.
    Outcome Run(const std::vector<std::string>& arguments, const std::string& input = "")
    {
        return tables_test::RunCommand(folder_, arguments, input);
    }

    // The text is passed on byte for byte, so the row endings and byte order marks in a test's
    // literals reach the importer as written.
    void Write(const std::string& name, const std::string& text)
    {
        folder_.Write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }

    TempFolder folder_;
    // The path of the sample image. Tests compare this file with a fresh MakeSampleRom() to prove
    // that a command left it alone, or changed just the bytes expected.
    std::string rom_;
};

// The manual page shows each command's help indented by 7 columns: within 80, the lines are
// at most 73 long, and an option's notes never run on into its description.
TEST_F(CommandLine, EveryHelpFitsTheManualPageAndKeepsEachDescriptionApart)
{
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{{"--help"},
                                                                                           {"show", "--help"},
                                                                                           {"export", "--help"},
                                                                                           {"import", "--help"},
                                                                                           {"diff", "--help"},
                                                                                           {"patch", "--help"}}) {
        const Outcome outcome = Run(arguments);
        // Stops here on a failure, since the checks below would otherwise judge something other
        // than the help.
        ASSERT_EQ(outcome.status, 0) << arguments[0];
        std::istringstream lines(outcome.out);
        for (std::string line; std::getline(lines, line);) {
            EXPECT_LE(line.size(), 73u) << line;
            for (const char* note : {"Excludes: ", "Needs: "}) {
                const std::size_t at = line.find(note);
                if (at == std::string::npos) continue;
                // What follows the note must be a single word, such as "--patch". A space after it
                // would mean that the description had started on the same line.
                const std::string rest = line.substr(at + std::strlen(note));
                EXPECT_EQ(rest.find(' '), std::string::npos) << line;
            }
        }
    }
    // "  --dry-run Excludes: --patch" takes 29 characters, which leaves no room before the
    // description column at 30. The description therefore has to start on the next line, after 30
    // spaces.
    EXPECT_NE(Run({"import", "--help"}).out.find("  --dry-run Excludes: --patch\n" + std::string(30, ' ') + "Report"),
              std::string::npos);
}

TEST_F(CommandLine, DataGoesToStandardOutputAndNothingToStandardError)
{
    // A run of each kind that only produces data: tables, exports, help and the version. Standard
    // error must stay empty even for help, so that all of these can be piped.
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"show", "rom.nes"},
                                               {"show", "rom.nes", "--chapter", "2"},
                                               {"export", "rom.nes"},
                                               {"export", "rom.nes", "--format", "json", "--chapter", "5"},
                                               {"--help"},
                                               {"import", "--help"},
                                               {"--version"}}) {
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.status, 0) << arguments[0] << " " << outcome.err;
        EXPECT_NE(outcome.out, "") << arguments[0];
        EXPECT_EQ(outcome.err, "") << arguments[0];
    }
    EXPECT_EQ(Run({"--version"}).out, "vorl-tables 2.0\n");

    const Outcome chapter2 = Run({"show", "rom.nes", "--chapter", "2"});
    // The leading newline ties the search to the start of a row, so it looks for a Chapter 5 row
    // and not for the words elsewhere.
    EXPECT_EQ(chapter2.out.find("\nChapter 5 "), std::string::npos);
    // The offset follows from 8-byte records: match 1 is at 62DBF, so match 20 is at 62DBF + 19 *
    // 8 = 62DBF + 98 hex = 62E57.
    EXPECT_NE(chapter2.out.find("Chapter 2     20  62E57"), std::string::npos) << chapter2.out;
    EXPECT_EQ(ReadWholeFile(rom_), sample_rom::MakeSampleRom());
}

TEST_F(CommandLine, ShowFitsEightyColumnsAndSaysNoneWhereAMatchHasNoMonster)
{
    // The sample's first match has three contenders; the fourth place is empty. Chapter 2's
    // last match gets the longest names the roster has.
    Write("long.csv",
          "table,match,monster1,odds1,monster2,odds2,monster3,odds3,monster4,odds4\n"
          "Chapter 2,20,Chameleon Humanoid,255,Traveling Merchant,255,Slime (King Slime),255,Phantom Messenger,255\n");
    // The file has one row only; the matches it does not list keep their records, which is why the
    // Chapter 5 rows checked below are still the sample's. Without this import the width checks
    // would not meet the long names, hence ASSERT.
    ASSERT_EQ(Run({"import", "rom.nes", "long.csv"}).status, 0);

    const std::string shown = Run({"show", "rom.nes"}).out;
    std::istringstream lines(shown);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
    // A match takes two lines, contenders 1 and 2 above 3 and 4. An empty place shows "(none)" but
    // still prints its odds, here 22, because the record stores them all the same.
    EXPECT_TRUE(
        shown.starts_with("Table      Match  Offset  Contender 1 / 3     Odds  Contender 2 / 4     Odds\n"
                          "Chapter 5      1  23EA4   Flamer                 9  Great Ridon           20\n"
                          "                          Iceloth               11  (none)                22\n"
                          "Chapter 5      2  23EAC"))
        << shown;
    EXPECT_TRUE(
        shown.ends_with("Chapter 2     20  62E57   Chameleon Humanoid   255  Traveling Merchant   255\n"
                        "                          Slime (King Slime)   255  Phantom Messenger    255\n"))
        << shown;

    const std::string wide = Run({"show", "rom.nes", "--wide"}).out;
    // The + 1 steps over the newline so that the text starts at the row itself. If no row is
    // found, npos + 1 wraps to 0 and the comparison below fails on the start of the output instead
    // of substr throwing.
    const std::string first = wide.substr(wide.find("\nChapter 5 ") + 1);
    EXPECT_EQ(first.substr(0, first.find('\n')),
              "Chapter 5      1  23EA4   Flamer                 9  Great Ridon           20  Iceloth               11  "
              "(none)               22")
        << wide;
}

TEST_F(CommandLine, FormatNamesAreTakenInAnyLetterCase)
{
    const std::string json = Run({"export", "rom.nes", "--format", "json"}).out;
    // Makes sure the reference really is JSON; otherwise the next comparison could pass on two
    // equally empty outputs.
    ASSERT_TRUE(json.starts_with("[\n")) << json;
    EXPECT_EQ(Run({"export", "rom.nes", "--format", "JSON"}).out, json);
    // Also fixes the default: an export without --format is CSV.
    EXPECT_EQ(Run({"export", "rom.nes", "--format", "Csv"}).out, Run({"export", "rom.nes"}).out);

    std::vector<std::uint8_t> hack = sample_rom::MakeSampleRom();
    // Flips the lowest bit of the first byte of Chapter 2's match 1, so the two images differ in
    // one record.
    hack[0x62DBF] ^= 0x01;
    folder_.Write("hack.nes", hack);
    // With "-" as the output there is no file name to suggest a format, so the signature "BPS1"
    // can be put down to the option.
    EXPECT_EQ(Run({"patch", "rom.nes", "hack.nes", "-o", "-", "--format", "BPS"}).out.substr(0, 4), "BPS1");
    // The inner Run is finished before the outer one starts, and its JSON becomes the import's
    // standard input. The two options are separate: --format tells how to read the input,
    // --patch-format how to write the patch, which starts with "PATCH" when it is IPS.
    const Outcome imported =
        Run({"import", "rom.nes", "-", "--format", "JSON", "--patch", "-", "--patch-format", "IPS"},
            Run({"export", "hack.nes", "--format", "json"}).out);
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_TRUE(imported.out.starts_with("PATCH")) << imported.out;
}

TEST_F(CommandLine, ExportToAFileWritesItThereAndImportReadsItBackFromAFileOrStandardInput)
{
    // With -o naming a file, nothing may be left on standard output; the next lines check that the
    // file holds exactly what standard output would have had.
    EXPECT_EQ(Run({"export", "rom.nes", "-o", "tables.json", "--format", "json"}).out, "");
    const std::string json = TextOf(folder_.PathOf("tables.json"));
    EXPECT_EQ(json, Run({"export", "rom.nes", "--format", "json"}).out);

    // Without --format, a name ending in ".json" in any letter case is read as JSON; read as
    // CSV, it would be one bad row.
    Write("TABLES.JSON", json);
    for (const char* file : {"tables.json", "TABLES.JSON"}) {
        const Outcome fromFile = Run({"import", "rom.nes", file});
        EXPECT_EQ(fromFile.status, 0) << file << ": " << fromFile.err;
        // An unedited export must import as no change at all. 46 is the number of matches in both
        // tables together.
        EXPECT_EQ(fromFile.out, "0 of 46 matches changed\n") << file;
    }
    // Standard input has no name to tell the format by, so JSON has to be asked for; "-" alone is
    // read as CSV.
    const Outcome fromInput = Run({"import", "rom.nes", "-", "--format", "json"}, json);
    EXPECT_EQ(fromInput.status, 0) << fromInput.err;
    EXPECT_EQ(fromInput.out, "0 of 46 matches changed\n");

    // As a spreadsheet saves it: a byte order mark first, and a name for the format.
    Write("tables.txt", "\xEF\xBB\xBF" + Run({"export", "rom.nes"}).out);
    // The name does not end in ".json", so the file is read as CSV. If the mark were taken as
    // text, it would become part of the first column's name and "table" would not be found.
    const Outcome withMark = Run({"import", "rom.nes", "tables.txt"});
    EXPECT_EQ(withMark.status, 0) << withMark.err;
    EXPECT_EQ(withMark.out, "0 of 46 matches changed\n");
}

TEST_F(CommandLine, AnExportWhoseFileCannotBeWrittenEndsWithStatusThree)
{
    const Outcome outcome = Run({"export", "rom.nes", "-o", "no-such-folder/tables.csv"});
    EXPECT_EQ(outcome.status, 3);
    EXPECT_EQ(outcome.out, "");
    // The comparison stops before the reason, whose wording comes from the system and differs
    // between platforms.
    EXPECT_TRUE(outcome.err.starts_with("vorl-tables: no-such-folder/tables.csv: cannot write: ")) << outcome.err;
    // The export must not create the folder to make the path work.
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "no-such-folder"));
}

TEST_F(CommandLine, DryRunReportsTheChangesAndWritesNothing)
{
    std::string csv = Run({"export", "rom.nes"}).out;
    // Searching with the line ending in front finds the start of a row; + 2 then skips the "\r\n".
    // `row` runs from there to the end of the file, not just to the end of its line.
    const std::string row = csv.substr(csv.find("\r\nChapter 2,4,") + 2);
    // One row tries the ways to name a monster: by name, by number as "#C8", left empty for
    // nobody, and in lower case.
    const std::string changed = "Chapter 2,4,62DD7,King Slime,0,#C8,255,,7,slime,1\r\n";
    // The length replaced is that of the first line of `row` with its "\r\n", so the rows after it
    // stay.
    csv.replace(csv.find(row), row.find("\r\n") + 2, changed);
    Write("edited.csv", csv);

    const Outcome dryRun = Run({"import", "rom.nes", "edited.csv", "--dry-run"});
    EXPECT_EQ(dryRun.status, 0) << dryRun.err;
    EXPECT_EQ(dryRun.err, "");
    EXPECT_NE(dryRun.out.find("Chapter 2 match 4 at 62DD7: "), std::string::npos) << dryRun.out;
    // The report gives names in the roster's spelling: "slime" was typed, "Slime" is shown.
    EXPECT_NE(dryRun.out.find(" -> \"King Slime\" 0, \"#C8\" 255, \"\" 7, \"Slime\" 1\n"), std::string::npos)
        << dryRun.out;
    EXPECT_NE(dryRun.out.find("1 of 46 matches would change; nothing written (dry run)\n"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(rom_), sample_rom::MakeSampleRom());

    const Outcome done = Run({"import", "rom.nes", "edited.csv"});
    EXPECT_EQ(done.status, 0) << done.err;
    // The line describing the change must be the same in the dry run and the real one; only the
    // closing count is worded differently.
    EXPECT_EQ(done.out.substr(0, done.out.find('\n')), dryRun.out.substr(0, dryRun.out.find('\n')));
    EXPECT_NE(done.out.find("1 of 46 matches changed\n"), std::string::npos);
    std::vector<std::uint8_t> expected = sample_rom::MakeSampleRom();
    // A record is four monster bytes followed by four odds bytes. King Slime is 48, #C8 is C8 hex,
    // the empty place 255 and Slime 0; then come the odds 0, 255, 7 and 1 in the same order.
    const std::vector<std::uint8_t> record = {48, 0xC8, 255, 0, 0, 255, 7, 1};
    std::copy(record.begin(), record.end(), expected.begin() + 0x62DD7);
    // Comparing the entire image also shows that no byte outside this record was touched.
    EXPECT_EQ(ReadWholeFile(rom_), expected);
}

TEST_F(CommandLine, BadInputEndsWithStatusOneAndWritesNothing)
{
    Write("bad.csv", "x\n");
    const Outcome outcome = Run({"import", "rom.nes", "bad.csv"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find("bad.csv:1:1: missing columns table, match"), std::string::npos) << outcome.err;
    // The same fault on standard input is reported under "<stdin>" in place of a file name, with
    // the same line and column.
    const Outcome fromInput = Run({"import", "rom.nes", "-"}, "x\n");
    EXPECT_EQ(fromInput.status, 1);
    EXPECT_NE(fromInput.err.find("<stdin>:1:1: missing columns table, match"), std::string::npos) << fromInput.err;
    const Outcome missing = Run({"import", "rom.nes", "missing.csv"});
    EXPECT_EQ(missing.status, 1);
    // strerror supplies the reason, so the test holds whatever wording the platform's library
    // uses. An unreadable import file gives status 1, as bad input, while an unreadable ROM gives
    // 3.
    EXPECT_EQ(missing.err, "vorl-tables: missing.csv: cannot read: " + std::string(std::strerror(ENOENT)) + "\n");
#ifdef __linux__
    // Opened, but each read fails: the first page of a process's memory is never mapped.
    const Outcome unreadable = Run({"import", "rom.nes", "/proc/self/mem"});
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_EQ(unreadable.err, "vorl-tables: /proc/self/mem: cannot read: " + std::string(std::strerror(EIO)) + "\n");
#endif
    // A folder gets a message of its own instead of a system error text, so it can be compared
    // literally on every platform.
    const Outcome folder = Run({"import", "rom.nes", "."});
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.err, "vorl-tables: .: cannot read: is a folder\n");
    EXPECT_EQ(ReadWholeFile(rom_), sample_rom::MakeSampleRom());
}

TEST_F(CommandLine, BadUsageEndsWithStatusTwoAndSaysWhatIsWrongOnStandardError)
{
    struct Usage {
        std::vector<std::string> arguments;
        std::string says;  // the first line of the message, after "vorl-tables: "
    };
    // Shared ending of the messages for an unknown command and for an unknown option given before
    // any command.
    const std::string commands = "; the commands are show, export, import, diff and patch";
    // A real export, so that the case naming it both as input and as patch fails for that clash
    // and not for its content.
    Write("rom.csv", Run({"export", "rom.nes"}).out);
    // Usage is judged before files are read: "a.csv" does not exist here, yet its cases end with
    // 2, not 1. Repeated text is cut to 40 characters, counted before escaping: "x", the escape
    // byte, "]", "0" and ";" make 5, leaving 35 of the w's; "--" leaves 38 and "extra" 35. The
    // format "1" checks that a choice cannot be picked by its position.
    for (const Usage& usage : std::vector<Usage>{
             {{}, "a command is required: show, export, import, diff and patch"},
             {{"frobnicate"}, "unknown command \"frobnicate\"" + commands},
             {{"--bogus"}, "unknown option \"--bogus\"" + commands},
             {{"show"}, "show: ROM is required"},
             {{"show", "--version"}, "show: unknown option \"--version\""},
             {{"show", "-hack.nes"}, "show: unknown option \"-hack.nes\""},
             {{"show", "rom.nes", "--chapter", "3"}, "show: --chapter: 3 not in {5,2}"},
             {{"show", "rom.nes", "--chapter", "4"}, "show: --chapter: 4 not in {5,2}"},
             {{"export", "rom.nes", "--format", "xml"}, "export: --format: xml not in {csv,json}"},
             {{"export", "rom.nes", "--format", "1"}, "export: --format: 1 not in {csv,json}"},
             {{"import", "rom.nes"}, "import: FILE is required"},
             {{"import", "rom.nes", "a.csv", "--bogus"}, "import: unknown option \"--bogus\""},
             {{"import", "rom.nes", "a.csv", "--dry-run", "--patch", "a.ips"}, "import: --dry-run excludes --patch"},
             {{"import", "rom.nes", "a.csv", "--patch-format", "ips"}, "import: --patch-format requires --patch"},
             {{"export", "rom.nes", "-o", "rom.nes"}, "rom.nes: is the ROM itself; name another output file"},
             {{"diff", "rom.nes"}, "diff: MODIFIED is required"},
             {{"patch", "rom.nes", "rom.nes"}, "patch: --output is required"},
             {{"patch", "rom.nes", "rom.nes", "-o", "p.ips", "--format", "ups"},
              "patch: --format: ups not in {ips,bps}"},
             {{"patch", "rom.nes", "rom.nes", "-o", "rom.nes"},
              "rom.nes: is the original ROM itself; name another output file"},
             {{"import", "rom.nes", "rom.csv", "--patch", "rom.csv"},
              "rom.csv: is the import file itself; name another output file"},
             // What was typed is repeated cut and escaped, however long.
             {{"x\x1B]0;" + std::string(500, 'w')},
              "unknown command \"x\\x1B]0;" + std::string(35, 'w') + "...\"" + commands},
             {{"show", "--" + std::string(500, 'w')}, "show: unknown option \"--" + std::string(38, 'w') + "...\""},
             {{"show", "rom.nes", "--chapter", std::string(500, '7')},
              "show: --chapter: " + std::string(40, '7') + "..."},
             {{"show", "rom.nes", "extra" + std::string(500, 'w')},
              "show: The following argument was not expected: extra" + std::string(35, 'w') + "..."}}) {
        // Calling back() on an empty vector is undefined, and the first case has no arguments.
        const std::string shown = usage.arguments.empty() ? "(no arguments)" : usage.arguments.back();
        const Outcome outcome = Run(usage.arguments);
        EXPECT_EQ(outcome.status, 2) << shown;
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')), "vorl-tables: " + usage.says) << outcome.err;
        std::istringstream lines(outcome.err);
        // Further lines, such as hints, must carry the program's name too, so that each can be
        // recognised in a mixed log.
        for (std::string line; std::getline(lines, line);) EXPECT_TRUE(line.starts_with("vorl-tables: ")) << line;
    }
    const Outcome dashed = Run({"show", "-hack.nes"});
    // The hint shows the command to type instead: "--" ends the options, so a name starting with a
    // dash is taken as a file. The run after it proves that the advice works.
    EXPECT_NE(dashed.err.find("vorl-tables show -- -hack.nes"), std::string::npos) << dashed.err;
    folder_.Write("-hack.nes", sample_rom::MakeSampleRom());
    EXPECT_EQ(Run({"show", "--", "-hack.nes"}).status, 0);
    // Covers the cases above that named the ROM as their own output: they must be refused before
    // the file is opened for writing.
    EXPECT_EQ(ReadWholeFile(rom_), sample_rom::MakeSampleRom());
}

TEST_F(CommandLine, APathFromTheRootOfTheDriveIsAPathNotAnOption)
{
    // On Windows C:\tmp\x\rom.nes, from the root of its drive, is /tmp/x/rom.nes.
    std::string path = rom_.substr(rom_.size() > 1 && rom_[1] == ':' ? 2 : 0);
    // Forward slashes are what make the path look like a Windows-style option such as "/x", the
    // confusion this test is about.
    std::replace(path.begin(), path.end(), '\\', '/');
#ifdef _WIN32
    // Wine takes such a path for one of the host, where drive C: is a folder of the prefix.
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix && (rom_[0] == 'C' || rom_[0] == 'c')) {
        path = std::string(prefix) + "/drive_c" + path;
    }
#endif
    // Without the leading slash the runs below would pass without testing anything.
    ASSERT_TRUE(path.starts_with("/")) << path;
    const Outcome shown = Run({"show", path});
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("Chapter 2     20  62E57"), std::string::npos) << shown.out;
    // Two such paths in one command; a file compared with itself has no differences, hence 0.
    EXPECT_EQ(Run({"diff", path, path}).status, 0);
}

TEST_F(CommandLine, DiffEndsWithTheStatusesOfDiffAndPatchWritesItsFile)
{
    std::vector<std::uint8_t> hack = sample_rom::MakeSampleRom();
    hack[0x62DBF] ^= 0x01;
    folder_.Write("hack.nes", hack);
    const Outcome same = Run({"diff", "rom.nes", "rom.nes"});
    EXPECT_EQ(same.status, 0);
    EXPECT_EQ(same.out, "");
    // Status 1 means that differences were found, so it is no failure; a file that cannot be read
    // gives 3 below, which lets a script tell the two apart.
    const Outcome differs = Run({"diff", "rom.nes", "hack.nes", "--format", "csv"});
    EXPECT_EQ(differs.status, 1);
    EXPECT_NE(differs.out.find("\r\nChapter 2,1,0x62DBF,"), std::string::npos) << differs.out;
    EXPECT_EQ(Run({"diff", "rom.nes", "missing.nes"}).status, 3);

    const Outcome patched = Run({"patch", "rom.nes", "hack.nes", "-o", "hack.bps"});
    EXPECT_EQ(patched.status, 0) << patched.err;
    // Joining the two streams checks in one step that both are empty.
    EXPECT_EQ(patched.out + patched.err, "");
    EXPECT_EQ(TextOf(folder_.PathOf("hack.bps")).substr(0, 4), "BPS1");
    const Outcome toOutput = Run({"patch", "rom.nes", "hack.nes", "-o", "-", "--format", "ips"});
    EXPECT_EQ(toOutput.status, 0) << toOutput.err;
    // The sizes are "PATCH" (5), one IPS record (13) and the end mark "EOF" (3). The record has a
    // 3-byte offset, a 2-byte length and 8 bytes of data, so the full match record is stored
    // although a single bit differs.
    EXPECT_EQ(toOutput.out.size(), 5u + 13u + 3u);
    EXPECT_TRUE(toOutput.out.starts_with("PATCH")) << toOutput.out;
    EXPECT_EQ(ReadWholeFile(rom_), sample_rom::MakeSampleRom());
}

TEST_F(CommandLine, ARomThatCannotBeReadEndsWithStatusThree)
{
    // One byte less than the 524,288 (512 * 1024) required, to test the limit at its edge.
    folder_.Write("short.nes", std::vector<std::uint8_t>(524287));
    // Column names without rows are valid input, so the import case can fail only for its ROM and
    // not with status 1.
    Write("good.csv", "table,match,monster1,odds1,monster2,odds2,monster3,odds3,monster4,odds4\n");
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"show", "missing.nes"}, {"export", "short.nes"}, {"show", "."}, {"import", "missing.nes", "good.csv"}}) {
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.status, 3) << arguments[1];
        EXPECT_EQ(outcome.out, "");
        // In each of these cases arguments[1] is the ROM's path, and the message has to name it as
        // it was typed.
        EXPECT_NE(outcome.err.find("vorl-tables: " + arguments[1] + ": "), std::string::npos) << outcome.err;
    }
    EXPECT_NE(Run({"show", "short.nes"}).err.find("524,287 bytes, at least 524,288"), std::string::npos);

    EXPECT_EQ(ReadWholeFile(rom_), sample_rom::MakeSampleRom());
}

}  // namespace
