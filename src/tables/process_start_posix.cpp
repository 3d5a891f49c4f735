#include "tables/process_start.h"

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace tables {

// POSIX passes the arguments as the bytes given, which on a UTF-8 system are UTF-8, and its
// streams never translate line ends.
std::vector<std::string> Utf8Arguments(int argc, char** argv) { return {argv, argv + argc}; }

void UseBinaryStandardStreams() {}

void ReportClosedPipes() { std::signal(SIGPIPE, SIG_IGN); }

void HoldClosedStandardStreams()
{
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(stream, F_GETFD) >= 0) continue;
        // open() takes the lowest free number, which is this one; read-only, so writes fail.
        ::open("/dev/null", O_RDONLY);
    }
}

}  // namespace tables
