// Each command as the command line spells it: its arguments and options bound into the
// command's options struct, and the command run on them once the line is parsed.
#pragma once

#include <CLI/CLI.hpp>

#include "platform/file_system.h"
#include "tables/commands.h"

namespace tables {

// What a parsed command runs with, and the exit status it ends with.
struct CommandRun {
    platform::FileSystem& files;
    const Streams& streams;
    int status = kDone;
};

CLI::App* AddShowCommand(CLI::App& app, CommandRun& run);
CLI::App* AddExportCommand(CLI::App& app, CommandRun& run);
CLI::App* AddImportCommand(CLI::App& app, CommandRun& run);
CLI::App* AddDiffCommand(CLI::App& app, CommandRun& run);
CLI::App* AddPatchCommand(CLI::App& app, CommandRun& run);

// The exit statuses of every command but diff, for the help's footers.
extern const char* const kExitStatusHelp;

}  // namespace tables
