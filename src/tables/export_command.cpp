#include "tables/export_command.h"

#include <sstream>

#include "tables/command_rom.h"
#include "tables/output_guards.h"
#include "tables/table_writers.h"

namespace tables {

std::string ExportText(const MatchList& matches, Format format)
{
    std::ostringstream text;
    if (format == Format::Json) {
        WriteJson(matches, text);
    } else {
        WriteCsv(matches, text);
    }
    return text.str();
}

int Export(platform::FileSystem& files, const ExportOptions& options, const Streams& streams)
{
    const CommandRom rom = OpenRomFor(files, options.romPath, streams.err);
    if (!rom.file) return rom.status;
    const auto matches = ReadTables(rom, options.romPath, options.chapter, streams.err);
    if (!matches) return kFileFailure;
    const std::string bytes = ExportText(*matches, options.format);
    return WriteOutput(files, options.outputPath,
                       std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                       {{rom.file->Identity(), "the ROM"}}, streams.out, streams.err);
}

}  // namespace tables
