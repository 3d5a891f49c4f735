// The tool's command line: its subcommands, options, help and version, and the exit
// status for a command line it cannot take.
#pragma once

#include "platform/file_system.h"
#include "tables/commands.h"

namespace tables {

// Runs the command that `argv` names on `files` and `streams`, as the program does with the
// process's own; returns the exit status.
int RunCommandLine(int argc, const char* const* argv, platform::FileSystem& files, const Streams& streams);

}  // namespace tables
