// What the tool does, one function a command: each takes its options, writes data to the
// standard output and messages to the standard error it is given, and returns the exit status.
// Each command's work without the streams is declared beside it, for other front ends.
#pragma once

#include "tables/command_types.h"
#include "tables/diff_command.h"
#include "tables/export_command.h"
#include "tables/import_command.h"
#include "tables/patch_command.h"
#include "tables/show_command.h"
