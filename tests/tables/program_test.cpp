// The program run as a process, for what only a process shows: its exit statuses, standard
// streams that carry bytes unchanged, and arguments outside ASCII. The command line itself is
// tested in process (command_line_test.cpp).
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "command_run.h"
#include "harness/temp_folder.h"
#include "platform/native_file_system.h"
#include "platform/open_file.h"
#include "rom/match_tables.h"
#include "sample_rom/sample_rom.h"

namespace {

using harness::ReadWholeFile;
using harness::TempFolder;
using tables_test::Outcome;

// Binary mode keeps Windows from turning CRLF into LF, which would hide the differences these
// tests look for. A file that cannot be opened reads as empty.
std::string TextOf(const std::string& path)
{
    std::ifstream in(harness::PathFromUtf8(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

#ifdef _WIN32
// `argument` as the C runtime's parser of a command line reads it back.
std::wstring Quoted(const std::wstring& argument)
{
    // An empty argument must be quoted, or it would vanish from the command line.
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) return argument;
    std::wstring quoted = L"\"";
    // Backslashes are held back until the next character shows what they mean. One before a quote
    // is written as three and then the quote; one before a letter stays single.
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
    // The closing quote follows these, so they are doubled to keep the last one from escaping it.
    quoted.append(2 * backslashes, L'\\');
    return quoted + L'"';
}

HANDLE InheritedFile(const std::string& path, DWORD access, DWORD disposition)
{
    // The TRUE makes the handle inheritable; without it the child could not use the handle as a
    // standard stream.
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
// Runs the program with `arguments` in `folder`, with `input` on its standard input, and
// files limited to `fileSizeLimit` bytes; the system's own answer to a write past the limit,
// SIGXFSZ, ends the program unless it says otherwise.
Outcome RunProgram(const TempFolder& folder, const std::vector<std::string>& arguments, const std::string& input = "",
                   rlim_t fileSizeLimit = RLIM_INFINITY)
{
    const std::string in = folder.Write(".stdin", std::vector<std::uint8_t>(input.begin(), input.end()));
    const std::string out = folder.PathOf(".stdout");
    const std::string err = folder.PathOf(".stderr");
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        if (fileSizeLimit != RLIM_INFINITY && ::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(125);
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

// Both ways of running a command work on the same folder, so the tests can name files in it
// without a path and compare the two outcomes directly.
class Program : public testing::Test {
protected:
    void SetUp() override { rom_ = folder_.Write("rom.nes", sample_rom::MakeSampleRom()); }

    // What the same command line gives in process, to hold the program's bytes against.
    Outcome InProcess(const std::vector<std::string>& arguments, const std::string& input = "")
    {
        return tables_test::RunCommand(folder_, arguments, input);
    }

    TempFolder folder_;
    std::string rom_;
};

TEST_F(Program, EndsWithTheStatusOfItsCommand)
{
    folder_.Write("bad.csv", {'x', '\n'});
    struct Case {
        std::vector<std::string> arguments;
        int status;
    };
    // Between them the cases end with each status from 0 to 3.
    for (const Case& c : std::vector<Case>{{{"--version"}, 0},
                                           {{"import", "rom.nes", "bad.csv"}, 1},
                                           {{"show", "rom.nes", "--chapter", "4"}, 2},
                                           {{"show", "missing.nes"}, 3},
                                           {{"diff", "rom.nes", "rom.nes"}, 0}}) {
        const Outcome outcome = RunProgram(folder_, c.arguments);
        const Outcome expected = InProcess(c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.arguments[0] << " " << outcome.err;
        // The in-process status is held against the number as well, so the two runs cannot pass by
        // agreeing on a wrong one.
        EXPECT_EQ(expected.status, c.status) << c.arguments[0];
        EXPECT_EQ(outcome.out, expected.out) << c.arguments[0];
        EXPECT_EQ(outcome.err, expected.err) << c.arguments[0];
    }
    EXPECT_EQ(RunProgram(folder_, {"--version"}).out, "vorl-tables 2.0\n");
}

TEST_F(Program, StandardStreamsCarryTheBytesUnchanged)
{
    // CRLF at every CSV line end and LF alone in JSON, with none added or taken away.
    const std::string csv = InProcess({"export", "rom.nes"}).out;
    // Without a CRLF in the text, the comparison below would prove nothing about line ends.
    ASSERT_NE(csv.find("\r\n"), std::string::npos);
    EXPECT_EQ(RunProgram(folder_, {"export", "rom.nes"}).out, csv);
    const std::string json = InProcess({"export", "rom.nes", "--format", "json"}).out;
    // Likewise for JSON: a CR in the program's output can then only come from the stream.
    ASSERT_EQ(json.find('\r'), std::string::npos);
    EXPECT_EQ(RunProgram(folder_, {"export", "rom.nes", "--format", "json"}).out, json);
    const Outcome show = RunProgram(folder_, {"show", "rom.nes"});
    EXPECT_EQ(show.out, InProcess({"show", "rom.nes"}).out);
    EXPECT_EQ(show.out.find('\r'), std::string::npos);

    // A patch holds any byte: one of 0x1A, which ends a text stream on Windows, and CR and LF.
    std::vector<std::uint8_t> hack = sample_rom::MakeSampleRom();
    const std::vector<std::uint8_t> record = {0x1A, 0x0D, 0x0A, 0xFF, 0x1A, 0x0A, 0x0D, 0};
    // This is the first record of the Chapter 2 table: match 20 is at 62E57, and 19 records of 8
    // bytes before it is 62DBF.
    std::copy(record.begin(), record.end(), hack.begin() + 0x62DBF);
    folder_.Write("hack.nes", hack);
    // The output name - sends the patch to standard output.
    const std::vector<std::string> patch = {"patch", "rom.nes", "hack.nes", "-o", "-", "--format", "ips"};
    const Outcome patched = RunProgram(folder_, patch);
    EXPECT_EQ(patched.status, 0) << patched.err;
    EXPECT_EQ(patched.out, InProcess(patch).out);
    // PATCH takes 5 bytes, the single record 3 for its offset, 2 for its size and 8 of data, and
    // EOF 3. A CR added before any LF would make the total larger.
    EXPECT_EQ(patched.out.size(), 5u + 13u + 3u);

    // Standard input is read as it comes, CRLF and byte order mark included.
    const std::string edited = "\xEF\xBB\xBF" + InProcess({"export", "hack.nes"}).out;
    const Outcome fromInput = RunProgram(folder_, {"import", "rom.nes", "-"}, edited);
    EXPECT_EQ(fromInput.status, 0) << fromInput.err;
    // The search starts before the final line end, so it finds the one that ends the line before
    // the summary. If there is none, npos + 1 is 0 and the whole text is compared.
    EXPECT_EQ(fromInput.out.substr(fromInput.out.rfind('\n', fromInput.out.size() - 2) + 1),
              "1 of 46 matches changed\n");
    // The two ROMs differed in that one record only, so after the import they must be equal
    // throughout.
    EXPECT_EQ(ReadWholeFile(rom_), hack);
}

TEST_F(Program, PathsOutsideAsciiNameTheFilesTheySpell)
{
    // The kana has no place in a Western code page such as Windows-1252, and the umlaut has
    // different bytes there than in UTF-8, so a name passed through such a page would not survive.
    const std::string rom = "R\u00FCstung \u30D6.nes";
    const std::string csv = "Tabellen \u00FC.csv";
    folder_.Write(rom, sample_rom::MakeSampleRom());

    const Outcome exported = RunProgram(folder_, {"export", rom, "-o", csv});
    EXPECT_EQ(exported.status, 0) << exported.err;
    // rom.nes holds the same sample, so its export in process is the text to expect.
    EXPECT_EQ(TextOf(folder_.PathOf(csv)), InProcess({"export", "rom.nes"}).out);
    const Outcome imported = RunProgram(folder_, {"import", rom, csv});
    EXPECT_EQ(imported.status, 0) << imported.err;
    // Importing an unchanged export changes nothing, which also shows that both names led to the
    // right files.
    EXPECT_EQ(imported.out, "0 of 46 matches changed\n");

    // The refusal to write over the ROM has to hold for such names too; the last check confirms
    // that its bytes are intact.
    EXPECT_EQ(RunProgram(folder_, {"export", rom, "-o", rom}).status, 2);
    const Outcome missing = RunProgram(folder_, {"show", "Fehlt \u00FC.nes"});
    EXPECT_EQ(missing.status, 3);
    // The message must repeat the name as it was given. The reason after it is not compared.
    EXPECT_TRUE(missing.err.starts_with("vorl-tables: Fehlt \u00FC.nes: ")) << missing.err;
    EXPECT_EQ(ReadWholeFile(folder_.PathOf(rom)), sample_rom::MakeSampleRom());
}

// The writers' lock holds between processes (LockFileEx on Windows): an import started while
// another program holds it waits the 2 seconds the documentation promises, then gives up
// having written nothing; once the lock is let go, the same import goes through.
TEST_F(Program, AnImportWaitsForTheLockAnotherProcessHoldsThenGivesUp)
{
    const std::string csv =
        "table,match,monster1,odds1,monster2,odds2,monster3,odds3,monster4,odds4\n"
        "Chapter 5,1,Slime,1,Slime,1,Slime,1,Slime,1\n";
    folder_.Write("one.csv", std::vector<std::uint8_t>(csv.begin(), csv.end()));
    platform::NativeFileSystem files;
    auto holder = platform::OpenFile::OpenExisting(files, rom_, platform::FileAccess::ReadWrite);
    ASSERT_TRUE(holder);
    holder->Lock(std::chrono::milliseconds(0));

    const auto start = std::chrono::steady_clock::now();
    const Outcome held = RunProgram(folder_, {"import", "rom.nes", "one.csv"});
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(held.status, 3);
    EXPECT_EQ(held.err, "vorl-tables: rom.nes: being changed by another program; nothing written\n");
    EXPECT_GE(waited, std::chrono::seconds(2));
    // Wine may take seconds to start a process.
    EXPECT_LT(waited, std::chrono::seconds(2 + 20));
    EXPECT_EQ(ReadWholeFile(rom_), sample_rom::MakeSampleRom());

    holder->Close();
    const Outcome released = RunProgram(folder_, {"import", "rom.nes", "one.csv"});
    EXPECT_EQ(released.status, 0) << released.err;
    EXPECT_EQ(released.out.substr(released.out.rfind('\n', released.out.size() - 2) + 1), "1 of 1 match changed\n");
}

#ifndef _WIN32
// A write that would take the ROM past the process's file size limit (`ulimit -f`) fails as
// on a full disk, and what the import wrote before it is put back: the limit stands where
// Chapter 2's table starts, so Chapter 5's match goes in and Chapter 2's cannot.
TEST_F(Program, AnImportPastTheFileSizeLimitFailsAndPutsBackWhatItWrote)
{
    const std::string csv =
        "table,match,monster1,odds1,monster2,odds2,monster3,odds3,monster4,odds4\n"
        "Chapter 5,1,Slime,1,Slime,1,Slime,1,Slime,1\n"
        "Chapter 2,1,Slime,2,Slime,2,Slime,2,Slime,2\n";
    folder_.Write("two.csv", std::vector<std::uint8_t>(csv.begin(), csv.end()));
    const auto limit = static_cast<rlim_t>(rom::OffsetOf(rom::TableId::Chapter2, 1));

    const Outcome outcome = RunProgram(folder_, {"import", "rom.nes", "two.csv"}, "", limit);
    EXPECT_EQ(outcome.status, 3) << "the program ended by a signal where -1";
    EXPECT_EQ(outcome.err,
              "vorl-tables: rom.nes: cannot write Chapter 2 match 1: File too large\n"
              "vorl-tables: rom.nes: written and put back: Chapter 5 match 1\n"
              "vorl-tables: rom.nes: the ROM is as it was\n");
    EXPECT_EQ(ReadWholeFile(rom_), sample_rom::MakeSampleRom());
}
#endif

}  // namespace
