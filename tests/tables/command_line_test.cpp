// The program run as a process: its exit statuses, which stream gets what, and --dry-run.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "harness/temp_folder.h"
#include "sample_rom/sample_rom.h"

namespace {

using harness::ReadWholeFile;
using harness::TempFolder;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string TextOf(const std::string& path)
{
    std::ifstream in(harness::PathFromUtf8(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

#ifdef _WIN32
// `argument` as the C runtime's parser of a command line reads it back.
std::wstring Quoted(const std::wstring& argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) return argument;
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count only before a quote, which itself needs one more.
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L'"';
}

HANDLE InheritedFile(const std::string& path, DWORD access, DWORD disposition)
{
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    return ::CreateFileW(harness::PathFromUtf8(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                         disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Runs the program with `arguments` in `folder`, with `input` on its standard input.
Outcome RunProgram(const TempFolder& folder, const std::vector<std::string>& arguments, const std::string& input = "")
{
    const std::string in = folder.Write(".stdin", std::vector<std::uint8_t>(input.begin(), input.end()));
    const std::string out = folder.PathOf(".stdout");
    const std::string err = folder.PathOf(".stderr");
    const HANDLE streams[] = {InheritedFile(in, GENERIC_READ, OPEN_EXISTING),
                              InheritedFile(out, GENERIC_WRITE, CREATE_ALWAYS),
                              InheritedFile(err, GENERIC_WRITE, CREATE_ALWAYS)};
    std::wstring commandLine = Quoted(harness::PathFromUtf8(VORL_TABLES_PROGRAM).wstring());
    for (const std::string& argument : arguments)
        commandLine += L' ' + Quoted(harness::PathFromUtf8(argument).wstring());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = streams[0];
    startup.hStdOutput = streams[1];
    startup.hStdError = streams[2];
    PROCESS_INFORMATION process{};
    const bool started = ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                          folder.Path().c_str(), &startup, &process);
    for (const HANDLE stream : streams) ::CloseHandle(stream);
    if (!started) return {-1, "", "cannot start the program"};
    DWORD status = 0;
    ::WaitForSingleObject(process.hProcess, INFINITE);
    ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return {static_cast<int>(status), TextOf(out), TextOf(err)};
}
#else
// Runs the program with `arguments` in `folder`, with `input` on its standard input.
Outcome RunProgram(const TempFolder& folder, const std::vector<std::string>& arguments, const std::string& input = "")
{
    const std::string in = folder.Write(".stdin", std::vector<std::uint8_t>(input.begin(), input.end()));
    const std::string out = folder.PathOf(".stdout");
    const std::string err = folder.PathOf(".stderr");
    const pid_t child = ::fork();
    if (child == 0) {
        const auto redirect = [](const std::string& path, int flags, int stream) {
            const int descriptor = ::open(path.c_str(), flags, 0644);
            if (descriptor < 0 || ::dup2(descriptor, stream) < 0) ::_exit(125);
            ::close(descriptor);
        };
        redirect(in, O_RDONLY, STDIN_FILENO);
        redirect(out, O_WRONLY | O_CREAT | O_TRUNC, STDOUT_FILENO);
        redirect(err, O_WRONLY | O_CREAT | O_TRUNC, STDERR_FILENO);
        if (::chdir(folder.Path().c_str()) != 0) ::_exit(125);
        std::vector<char*> argv{const_cast<char*>(VORL_TABLES_PROGRAM)};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(VORL_TABLES_PROGRAM, argv.data());
        ::_exit(126);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TextOf(out), TextOf(err)};
}
#endif

class CommandLine : public testing::Test {
protected:
    void SetUp() override { rom_ = folder_.Write("rom.nes", sample_rom::MakeSampleRom()); }

    TempFolder folder_;
    std::string rom_;
};

TEST_F(CommandLine, DataGoesToStandardOutputAndNothingToStandardError)
{
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"show", "rom.nes"},
                                               {"show", "rom.nes", "--chapter", "2"},
                                               {"export", "rom.nes"},
                                               {"export", "rom.nes", "--format", "json", "--chapter", "5"},
                                               {"--help"},
                                               {"import", "--help"},
                                               {"--version"}}) {
        const Outcome outcome = RunProgram(folder_, arguments);
        EXPECT_EQ(outcome.status, 0) << arguments[0] << " " << outcome.err;
        EXPECT_NE(outcome.out, "") << arguments[0];
        EXPECT_EQ(outcome.err, "") << arguments[0];
    }
    EXPECT_EQ(RunProgram(folder_, {"--version"}).out, "vorl-tables 2.0\n");

    const Outcome chapter2 = RunProgram(folder_, {"show", "rom.nes", "--chapter", "2"});
    EXPECT_EQ(chapter2.out.find("\nChapter 5 "), std::string::npos);
    EXPECT_NE(chapter2.out.find("Chapter 2     20  62E57"), std::string::npos) << chapter2.out;
    EXPECT_EQ(ReadWholeFile(rom_), sample_rom::MakeSampleRom());
}

TEST_F(CommandLine, ExportToAFileWritesItThereAndImportReadsItBackFromAFileOrStandardInput)
{
    EXPECT_EQ(RunProgram(folder_, {"export", "rom.nes", "-o", "tables.json", "--format", "json"}).out, "");
    const std::string json = TextOf(folder_.PathOf("tables.json"));
    EXPECT_EQ(json, RunProgram(folder_, {"export", "rom.nes", "--format", "json"}).out);

    const Outcome fromFile = RunProgram(folder_, {"import", "rom.nes", "tables.json"});
    EXPECT_EQ(fromFile.status, 0) << fromFile.err;
    EXPECT_EQ(fromFile.out, "0 of 46 matches changed\n");
    const Outcome fromInput = RunProgram(folder_, {"import", "rom.nes", "-", "--format", "json"}, json);
    EXPECT_EQ(fromInput.status, 0) << fromInput.err;
    EXPECT_EQ(fromInput.out, "0 of 46 matches changed\n");

    // As a spreadsheet saves it: a byte order mark first, and a name for the format.
    const std::string csv = "\xEF\xBB\xBF" + RunProgram(folder_, {"export", "rom.nes"}).out;
    folder_.Write("tables.txt", std::vector<std::uint8_t>(csv.begin(), csv.end()));
    const Outcome withMark = RunProgram(folder_, {"import", "rom.nes", "tables.txt"});
    EXPECT_EQ(withMark.status, 0) << withMark.err;
    EXPECT_EQ(withMark.out, "0 of 46 matches changed\n");
}

TEST_F(CommandLine, PathsOutsideAsciiNameTheFilesTheySpell)
{
    const std::string rom = "R\u00FCstung \u30D6.nes";
    const std::string csv = "Tabellen \u00FC.csv";
    folder_.Write(rom, sample_rom::MakeSampleRom());

    const Outcome exported = RunProgram(folder_, {"export", rom, "-o", csv});
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(TextOf(folder_.PathOf(csv)), RunProgram(folder_, {"export", "rom.nes"}).out);
    const Outcome imported = RunProgram(folder_, {"import", rom, csv});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, "0 of 46 matches changed\n");

    EXPECT_EQ(RunProgram(folder_, {"export", rom, "-o", rom}).status, 2);
    const Outcome missing = RunProgram(folder_, {"show", "Fehlt \u00FC.nes"});
    EXPECT_EQ(missing.status, 3);
    EXPECT_TRUE(missing.err.starts_with("vorl-tables: Fehlt \u00FC.nes: ")) << missing.err;
    EXPECT_EQ(ReadWholeFile(folder_.PathOf(rom)), sample_rom::MakeSampleRom());
}

TEST_F(CommandLine, DryRunReportsTheChangesAndWritesNothing)
{
    std::string csv = RunProgram(folder_, {"export", "rom.nes"}).out;
    const std::string row = csv.substr(csv.find("\r\nChapter 2,4,") + 2);
    const std::string changed = "Chapter 2,4,62DD7,King Slime,0,#C8,255,,7,slime,1\r\n";
    csv.replace(csv.find(row), row.find("\r\n") + 2, changed);
    folder_.Write("edited.csv", std::vector<std::uint8_t>(csv.begin(), csv.end()));

    const Outcome dryRun = RunProgram(folder_, {"import", "rom.nes", "edited.csv", "--dry-run"});
    EXPECT_EQ(dryRun.status, 0) << dryRun.err;
    EXPECT_EQ(dryRun.err, "");
    EXPECT_NE(dryRun.out.find("Chapter 2 match 4 at 62DD7: "), std::string::npos) << dryRun.out;
    EXPECT_NE(dryRun.out.find(" -> \"King Slime\" 0, \"#C8\" 255, \"\" 7, \"Slime\" 1\n"), std::string::npos)
        << dryRun.out;
    EXPECT_NE(dryRun.out.find("1 of 46 matches would change; nothing written (dry run)\n"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(rom_), sample_rom::MakeSampleRom());

    const Outcome done = RunProgram(folder_, {"import", "rom.nes", "edited.csv"});
    EXPECT_EQ(done.status, 0) << done.err;
    EXPECT_EQ(done.out.substr(0, done.out.find('\n')), dryRun.out.substr(0, dryRun.out.find('\n')));
    EXPECT_NE(done.out.find("1 of 46 matches changed\n"), std::string::npos);
    std::vector<std::uint8_t> expected = sample_rom::MakeSampleRom();
    const std::vector<std::uint8_t> record = {48, 0xC8, 255, 0, 0, 255, 7, 1};
    std::copy(record.begin(), record.end(), expected.begin() + 0x62DD7);
    EXPECT_EQ(ReadWholeFile(rom_), expected);
}

TEST_F(CommandLine, BadInputEndsWithStatusOneAndWritesNothing)
{
    folder_.Write("bad.csv", {'x', '\n'});
    const Outcome outcome = RunProgram(folder_, {"import", "rom.nes", "bad.csv"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find("bad.csv:1:1: unknown column \"x\""), std::string::npos) << outcome.err;
    EXPECT_EQ(RunProgram(folder_, {"import", "rom.nes", "missing.csv"}).status, 1);
    const Outcome folder = RunProgram(folder_, {"import", "rom.nes", "."});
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
    const std::string commands = "; the commands are show, export, import, diff and patch";
    for (const Usage& usage : std::vector<Usage>{
             {{}, "a command is required: show, export, import, diff and patch"},
             {{"frobnicate"}, "unknown command \"frobnicate\"" + commands},
             {{"--bogus"}, "unknown option \"--bogus\"" + commands},
             {{"show"}, "show: ROM is required"},
             {{"show", "--version"}, "show: unknown option \"--version\""},
             {{"show", "-hack.nes"}, "show: unknown option \"-hack.nes\""},
             {{"show", "rom.nes", "--chapter", "3"}, "show: --chapter: 3 not in {5,2}"},
             {{"export", "rom.nes", "--format", "xml"}, "export: --format: xml not in {csv,json}"},
             {{"import", "rom.nes"}, "import: FILE is required"},
             {{"import", "rom.nes", "a.csv", "--bogus"}, "import: unknown option \"--bogus\""},
             {{"import", "rom.nes", "a.csv", "--dry-run", "--patch", "a.ips"}, "import: --dry-run excludes --patch"},
             {{"export", "rom.nes", "-o", "rom.nes"}, "rom.nes: is the ROM itself; name another output file"},
             {{"diff", "rom.nes"}, "diff: MODIFIED is required"},
             {{"patch", "rom.nes", "rom.nes"}, "patch: --output is required"},
             {{"patch", "rom.nes", "rom.nes", "-o", "p.ips", "--format", "ups"},
              "patch: --format: ups not in {ips,bps}"},
             {{"patch", "rom.nes", "rom.nes", "-o", "rom.nes"},
              "rom.nes: is rom.nes itself; name another output file"}}) {
        const std::string shown = usage.arguments.empty() ? "(none)" : usage.arguments.back();
        const Outcome outcome = RunProgram(folder_, usage.arguments);
        EXPECT_EQ(outcome.status, 2) << shown;
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')), "vorl-tables: " + usage.says) << outcome.err;
        std::istringstream lines(outcome.err);
        for (std::string line; std::getline(lines, line);) EXPECT_TRUE(line.starts_with("vorl-tables: ")) << line;
    }
    const Outcome dashed = RunProgram(folder_, {"show", "-hack.nes"});
    EXPECT_NE(dashed.err.find("vorl-tables show -- -hack.nes"), std::string::npos) << dashed.err;
    folder_.Write("-hack.nes", sample_rom::MakeSampleRom());
    EXPECT_EQ(RunProgram(folder_, {"show", "--", "-hack.nes"}).status, 0);
    EXPECT_EQ(ReadWholeFile(rom_), sample_rom::MakeSampleRom());
}

TEST_F(CommandLine, APathFromTheRootOfTheDriveIsAPathNotAnOption)
{
    // On Windows C:\tmp\x\rom.nes, from the root of its drive, is /tmp/x/rom.nes.
    std::string path = rom_.substr(rom_.size() > 1 && rom_[1] == ':' ? 2 : 0);
    std::replace(path.begin(), path.end(), '\\', '/');
#ifdef _WIN32
    // Wine takes such a path for one of the host, where drive C: is a folder of the prefix.
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix && (rom_[0] == 'C' || rom_[0] == 'c')) {
        path = std::string(prefix) + "/drive_c" + path;
    }
#endif
    ASSERT_TRUE(path.starts_with("/")) << path;
    const Outcome shown = RunProgram(folder_, {"show", path});
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("Chapter 2     20  62E57"), std::string::npos) << shown.out;
    EXPECT_EQ(RunProgram(folder_, {"diff", path, path}).status, 0);
}

TEST_F(CommandLine, DiffEndsWithTheStatusesOfDiffAndPatchWritesItsFile)
{
    std::vector<std::uint8_t> hack = sample_rom::MakeSampleRom();
    hack[0x62DBF] ^= 0x01;
    folder_.Write("hack.nes", hack);
    const Outcome same = RunProgram(folder_, {"diff", "rom.nes", "rom.nes"});
    EXPECT_EQ(same.status, 0);
    EXPECT_EQ(same.out, "");
    const Outcome differs = RunProgram(folder_, {"diff", "rom.nes", "hack.nes", "--format", "csv"});
    EXPECT_EQ(differs.status, 1);
    EXPECT_NE(differs.out.find("\r\nChapter 2,1,0x62DBF,"), std::string::npos) << differs.out;
    EXPECT_EQ(RunProgram(folder_, {"diff", "rom.nes", "missing.nes"}).status, 3);

    const Outcome patched = RunProgram(folder_, {"patch", "rom.nes", "hack.nes", "-o", "hack.bps"});
    EXPECT_EQ(patched.status, 0) << patched.err;
    EXPECT_EQ(patched.out + patched.err, "");
    EXPECT_EQ(TextOf(folder_.PathOf("hack.bps")).substr(0, 4), "BPS1");
    const Outcome toOutput = RunProgram(folder_, {"patch", "rom.nes", "hack.nes", "-o", "-", "--format", "ips"});
    EXPECT_EQ(toOutput.status, 0) << toOutput.err;
    EXPECT_EQ(toOutput.out.size(), 5u + 13u + 3u);
    EXPECT_TRUE(toOutput.out.starts_with("PATCH")) << toOutput.out;
    EXPECT_EQ(ReadWholeFile(rom_), sample_rom::MakeSampleRom());
}

TEST_F(CommandLine, ARomThatCannotBeReadEndsWithStatusThree)
{
    folder_.Write("short.nes", std::vector<std::uint8_t>(524287));
    const std::string header = "table,match,monster1,odds1,monster2,odds2,monster3,odds3,monster4,odds4\n";
    folder_.Write("good.csv", std::vector<std::uint8_t>(header.begin(), header.end()));
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"show", "missing.nes"}, {"export", "short.nes"}, {"show", "."}, {"import", "missing.nes", "good.csv"}}) {
        const Outcome outcome = RunProgram(folder_, arguments);
        EXPECT_EQ(outcome.status, 3) << arguments[1];
        EXPECT_EQ(outcome.out, "");
        EXPECT_NE(outcome.err.find("vorl-tables: " + arguments[1] + ": "), std::string::npos) << outcome.err;
    }
    EXPECT_NE(RunProgram(folder_, {"show", "short.nes"}).err.find("524,287 bytes, at least 524,288"),
              std::string::npos);

    EXPECT_EQ(ReadWholeFile(rom_), sample_rom::MakeSampleRom());
}

}  // namespace
