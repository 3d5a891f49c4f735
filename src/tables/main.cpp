// vorl-tables: both casino match tables of a ROM image as text, and back.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "platform/file_size_limit.h"
#include "platform/native_file_system.h"
#include "platform/printable_text.h"
#include "tables/checked_input.h"
#include "tables/checked_output.h"
#include "tables/command_line.h"
#include "tables/commands.h"
#include "tables/process_start.h"

namespace {

int Run(int argc, char** argv)
{
    tables::HoldClosedStandardStreams();
    tables::ReportClosedPipes();
    platform::ReportFileSizeLimit();
    tables::UseBinaryStandardStreams();
    const std::vector<std::string> arguments = tables::Utf8Arguments(argc, argv);
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
    platform::NativeFileSystem files;
    tables::CheckedInputBuffer inputBuffer(stdin);
    std::istream in(&inputBuffer);
    tables::CheckedOutputBuffer outputBuffer(stdout);
    std::ostream out(&outputBuffer);
    int status =
        tables::RunCommandLine(static_cast<int>(pointers.size()), pointers.data(), files, {in, out, std::cerr});
    // What is still buffered goes out at the close, which a network file system or a full
    // disk may refuse only then.
    out.flush();
    errno = 0;
    const bool closed = std::fclose(stdout) == 0;
    const std::string failure = !out ? outputBuffer.Failure() : closed ? "" : std::strerror(errno);
    // A command that failed has said why already; it may well have been this.
    if (!failure.empty() && status == tables::kDone) {
        std::cerr << "vorl-tables: standard output: cannot write: " << failure << '\n';
        status = tables::kFileFailure;
    }
    return status;
}

}  // namespace

// No failure ends the program without a message: whatever escapes the commands is reported
// as a failure of the program itself.
int main(int argc, char** argv)
{
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "vorl-tables: " << platform::PrintableText(error.what()) << '\n';
    } catch (...) {
        std::cerr << "vorl-tables: an unexpected failure\n";
    }
    return tables::kFileFailure;
}
