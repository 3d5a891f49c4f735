// import: a CSV or JSON file's records written into the ROM, or into a patch of it, after
// every row has been checked.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "tables/command_types.h"
#include "tables/match_rows.h"
#include "tables/table_patch.h"

namespace tables {

struct ImportOptions {
    std::string romPath{};
    std::string inputPath{};
    // Without one, a file name ending in ".json" is read as JSON and any other as CSV.
    std::optional<Format> format{};
    bool dryRun = false;
    // Where set, the ROM is left untouched and the patch of what the import would change is
    // written there instead, in `patchFormat` or else the one its name ends in.
    std::string patchPath{};
    std::optional<PatchFormat> patchFormat{};
    // Writes into an image whose iNES header is not the game's, which is otherwise refused.
    bool anyImage = false;
};

// A table file's rows, each checked, or the message lines that list its problems; either way
// the note line about the columns it left out, if any.
struct CheckedTable {
    std::optional<std::vector<MatchRow>> rows;
    std::string problems;
    std::string notes;
};

// JSON for a name ending in ".json" (any letter case), else CSV.
Format FormatOfName(const std::string& path);

// "1 match", "46 matches", as an import counts them.
std::string MatchCount(std::size_t count);

// Why a file of more than kLargestInput bytes is not read as a table file.
std::string TooLargeText(const std::string& shownName);

// Checks `text` as an import does; `shownName` is the file's name in the messages.
CheckedTable CheckTableText(std::string_view text, Format format, const std::string& shownName);

int Import(platform::FileSystem& files, const ImportOptions& options, const Streams& streams);

}  // namespace tables
