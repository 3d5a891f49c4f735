// patch: an IPS or BPS patch that turns one image's tables into another's.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "tables/command_types.h"
#include "tables/match_table.h"
#include "tables/table_patch.h"

namespace tables {

struct PatchOptions {
    std::string originalPath{};
    std::string modifiedPath{};
    std::string outputPath{};
    std::optional<PatchFormat> format{};  // else the one the output's name ends in
    // Makes a patch between images whose iNES header is not the game's, otherwise refused.
    bool anyImage = false;
};

// The patch of `original` that gives it the tables `modified`, and how many matches it changes.
struct TablesPatch {
    std::vector<std::uint8_t> bytes;
    std::size_t changed = 0;
};
TablesPatch PatchBetween(PatchFormat format, std::span<const std::uint8_t> original, const MatchList& modified);

// Writes the patch that turns ORIGINAL's tables into MODIFIED's, and nothing else of
// MODIFIED, into the output ("-" for standard output), whole or not at all.
int Patch(platform::FileSystem& files, const PatchOptions& options, const Streams& streams);

}  // namespace tables
