#include "tables/diff_command.h"

#include <sstream>

#include "tables/command_rom.h"
#include "tables/output_guards.h"
#include "tables/table_diff.h"

namespace tables {

std::string DiffText(const std::vector<Change>& changes, std::optional<Format> format)
{
    std::ostringstream text;
    if (!format) {
        WriteDiffBlocks(changes, text);
    } else if (*format == Format::Json) {
        WriteDiffJson(changes, text);
    } else {
        WriteDiffCsv(changes, text);
    }
    return text.str();
}

int Diff(platform::FileSystem& files, const DiffOptions& options, const Streams& streams)
{
    std::vector<MatchList> tables;
    for (const std::string& path : {options.originalPath, options.modifiedPath}) {
        const CommandRom rom = OpenRomFor(files, path, streams.err);
        if (!rom.file) return rom.status;
        auto matches = ReadTables(rom, path, std::nullopt, streams.err);
        if (!matches) return kFileFailure;
        tables.push_back(std::move(*matches));
    }
    const std::vector<Change> changes = ChangesBetween(tables[0], tables[1]);
    streams.out << DiffText(changes, options.format);
    if (!WroteOut(streams.out, streams.err)) return kFileFailure;
    return changes.empty() ? kDone : kTablesDiffer;
}

}  // namespace tables
