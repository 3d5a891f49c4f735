#include "tables/process_start.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <memory>

#include <shellapi.h>

namespace tables {
namespace {

std::string Utf8(const wchar_t* text)
{
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string result(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    result.pop_back();
    return result;
}

}  // namespace

// The narrow argv holds the ANSI code page, which cannot spell every file name: the wide
// command line can.
std::vector<std::string> Utf8Arguments(int argc, char** argv)
{
    int count = 0;
    const std::unique_ptr<wchar_t*, decltype(&::LocalFree)> wide(::CommandLineToArgvW(::GetCommandLineW(), &count),
                                                                 &::LocalFree);
    if (!wide || count != argc) return {argv, argv + argc};
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(Utf8(wide.get()[i]));
    return arguments;
}

// In text mode the C runtime writes "\n" as "\r\n" (a CSV row would end in "\r\r\n") and
// ends standard input at a Ctrl+Z byte. Typed input keeps that end, the only one a console has.
void UseBinaryStandardStreams()
{
    if (!::_isatty(::_fileno(stdin))) ::_setmode(::_fileno(stdin), _O_BINARY);
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}

// Windows has no SIGPIPE: a write into a closed pipe fails already.
void ReportClosedPipes() {}

// Files the program opens get handles of their own, never a standard stream's place, and a
// write to a stream the program was started without fails already.
void HoldClosedStandardStreams() {}

}  // namespace tables
