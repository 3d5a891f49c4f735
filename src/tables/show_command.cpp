/*
 * Opens the ROM, reads the chosen tables and prints them, each step returning its failure status
 * before the next one runs.
 */
#include "tables/show_command.h"

#include "tables/command_rom.h"
#include "tables/output_guards.h"
#include "tables/table_writers.h"

namespace tables {

int Show(platform::FileSystem& files, const ShowOptions& options, const Streams& streams)
{
    const CommandRom rom = OpenRomFor(files, options.romPath, streams.err);
    if (!rom.file) return rom.status;
    const auto matches = ReadTables(rom, options.romPath, options.chapter, streams.err);
    if (!matches) return kFileFailure;
    WriteShowTable(*matches, options.wide ? ShowForm::OneLine : ShowForm::TwoLines, streams.out);
    // A table that could not be written out ends in kFileFailure too.
    return WroteOut(streams.out, streams.err) ? kDone : kFileFailure;
}

}  // namespace tables
