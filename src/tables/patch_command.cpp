/*
 * Compares the match tables of two ROM images and writes the difference as a patch. Patch opens
 * and reads the original, then the modified ROM, and stops with a status at the first step that
 * fails. PatchBetween works in memory alone, on the original's whole image and only the matches of
 * the modified one, so other differences between the two do not reach the patch.
 */
#include "tables/patch_command.h"

#include "platform/printable_text.h"
#include "tables/command_rom.h"
#include "tables/output_guards.h"
#include "tables/rom_image.h"
#include "tables/table_diff.h"

namespace tables {

TablesPatch PatchBetween(PatchFormat format, std::span<const std::uint8_t> original, const MatchList& modified)
{
    const std::vector<Change> changes = ChangesBetween(MatchesIn(original), modified);
    return {TablePatch(format, original, changes), changes.size()};
}

int Patch(platform::FileSystem& files, const PatchOptions& options, const Streams& streams)
{
    const std::string& originalPath = options.originalPath;
    const std::string& modifiedPath = options.modifiedPath;
    const std::string& patchPath = options.outputPath;
    std::ostream& err = streams.err;
    const CommandRom original = OpenRomFor(files, originalPath, err, !options.anyImage);
    if (!original.file) return original.status;
    const auto image = ReadImage(original, originalPath, err);
    if (!image) return kFileFailure;
    const CommandRom modified = OpenRomFor(files, modifiedPath, err, !options.anyImage);
    if (!modified.file) return modified.status;
    // No chapter is given, so all tables are read and a change in any of them is found.
    const auto modifiedMatches = ReadTables(modified, modifiedPath, std::nullopt, err);
    if (!modifiedMatches) return kFileFailure;
    const TablesPatch patch =
        PatchBetween(options.format.value_or(PatchFormatOfName(patchPath)), *image, *modifiedMatches);
    // Both ROMs are still open, so their identities are those of the files actually read, whatever
    // their paths lead to by now.
    const int written =
        WriteOutput(files, patchPath, patch.bytes,
                    {{original.file->Identity(), "the original ROM"}, {modified.file->Identity(), "the modified ROM"}},
                    streams.out, err);
    // Said only after a successful write, and on `err`, so that a patch sent to standard output is
    // not mixed with text.
    if (written == kDone && patch.changed == 0) {
        err << "vorl-tables: the tables of " << platform::PrintableText(originalPath) << " and "
            << platform::PrintableText(modifiedPath) << " are the same; the patch changes nothing\n";
    }
    return written;
}

}  // namespace tables
