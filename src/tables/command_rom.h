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

// With `refuseForeign`, an image without the game's iNES header is refused as
// RefuseForeignImage says; without, it is only warned of.
CommandRom OpenRomFor(platform::FileSystem& files, const std::string& romPath, std::ostream& err,
                      bool refuseForeign = false);

// Says on `err` when the open `rom` does not start with the iNES header of a Dragon Warrior 4
// image, whose tables then lie elsewhere than they are read and written; with `refuse` that
// ends the command (kFileFailure) before anything is written. Throws
// platform::PlatformError when the header cannot be read.
std::optional<int> RefuseForeignImage(const platform::OpenFile& rom, const std::string& romPath, bool refuse,
                                      std::ostream& err);

// Both tables, or one chapter's; std::nullopt once the failure is told.
std::optional<MatchList> ReadTables(const CommandRom& rom, const std::string& romPath, std::optional<int> chapter,
                                    std::ostream& err);

// The whole image; std::nullopt once the failure is told.
std::optional<std::vector<std::uint8_t>> ReadImage(const CommandRom& rom, const std::string& romPath,
                                                   std::ostream& err);

}  // namespace tables
