#include "tables/diff_command.h"

#include <array>
#include <sstream>

#include "platform/printable_text.h"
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
    const std::array<std::string, 2> paths = {options.originalPath, options.modifiedPath};
    std::vector<CommandRom> roms;
    std::vector<MatchList> tables;
    for (const std::string& path : paths) {
        CommandRom rom = OpenRomFor(files, path, streams.err);
        if (!rom.file) return rom.status;
        auto matches = ReadTables(rom, path, std::nullopt, streams.err);
        if (!matches) return kFileFailure;
        roms.push_back(std::move(rom));
        tables.push_back(std::move(*matches));
    }
    const std::vector<Change> changes = ChangesBetween(tables[0], tables[1]);
    streams.out << DiffText(changes, options.format);
    if (!WroteOut(streams.out, streams.err)) return kFileFailure;
    if (!changes.empty()) return kTablesDiffer;
    // Same tables: whether the files are the same too, which an empty diff would leave open.
    const auto original = ReadImage(roms[0], paths[0], streams.err);
    const auto modified = ReadImage(roms[1], paths[1], streams.err);
    if (!original || !modified) return kFileFailure;
    if (*original != *modified) {
        streams.err << "vorl-tables: the tables of " << platform::PrintableText(paths[0]) << " and "
                    << platform::PrintableText(paths[1]) << " are the same; the files differ elsewhere\n";
    }
    return kDone;
}

}  // namespace tables
