// The ROM a command reads, opened once and refused when an output of the program is that
// very file; each failure is told on the error stream with the ROM's name.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/open_file.h"
#include "tables/command_types.h"
#include "tables/match_table.h"

namespace tables {

// The ROM opened for one command, or the status the command ends with when it cannot be.
struct CommandRom {
    std::optional<platform::OpenFile> file;
    int status = kDone;
};

CommandRom OpenRomFor(platform::FileSystem& files, const std::string& romPath, std::ostream& err);

// Both tables, or one chapter's; std::nullopt once the failure is told.
std::optional<MatchList> ReadTables(const CommandRom& rom, const std::string& romPath, std::optional<int> chapter,
                                    std::ostream& err);

// The whole image; std::nullopt once the failure is told.
std::optional<std::vector<std::uint8_t>> ReadImage(const CommandRom& rom, const std::string& romPath,
                                                   std::ostream& err);

}  // namespace tables
