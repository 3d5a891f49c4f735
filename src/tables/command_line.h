// The tool's command line: its subcommands, options, help and version, and the exit
// status for a command line it cannot take.
#pragma once

#include <ostream>

#include "platform/file_system.h"

namespace tables {

// Runs the command that `argv` names; returns the process's exit status.
int RunCommandLine(int argc, const char* const* argv, platform::FileSystem& files, std::ostream& out,
                   std::ostream& err);

}  // namespace tables
