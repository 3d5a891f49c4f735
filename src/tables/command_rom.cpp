/*
 * Opens the ROM of a command, checks it, and reads its tables or its whole image, turning each
 * PlatformError caught here into a line on `err` and a failed result. OpenRomFor comes first and
 * yields either an open file or the status to end with. ReadTables and ReadImage dereference that
 * file untested, so call them only when it is set.
 */
#include "tables/command_rom.h"

#include "platform/platform_error.h"
#include "rom/ines_header.h"
#include "tables/command_types.h"
#include "tables/message_start.h"
#include "tables/output_guards.h"
#include "tables/rom_image.h"

namespace tables {

std::optional<int> RefuseForeignImage(const platform::OpenFile& rom, const std::string& romPath, bool refuse,
                                      std::ostream& err)
{
    const std::string mismatch = rom::HeaderMismatch(rom);
    if (mismatch.empty()) return std::nullopt;
    err << About(romPath) << mismatch << ": not a Dragon Warrior 4 ROM with its header; "
        << (refuse ? "nothing written (--any-image writes all the same)" : "read all the same") << '\n';
    // The mismatch is told either way; only with `refuse` does a status come back, and an empty
    // result lets the caller carry on.
    return refuse ? std::optional<int>(kFileFailure) : std::nullopt;
}

CommandRom OpenRomFor(platform::FileSystem& files, const std::string& romPath, std::ostream& err, bool refuseForeign)
{
    if (const auto refused = RefuseStreamsOntoRomAt(files, romPath, err)) return {std::nullopt, *refused};
    try {
        CommandRom rom{OpenRom(files, romPath, platform::FileAccess::ReadOnly)};
        // The check before the open had only the path to go by; this one uses the identity of the
        // file really opened.
        if (const auto refused = RefuseStreamsOntoRom(files, rom.file->Identity(), romPath, err)) {
            return {std::nullopt, *refused};
        }
        // Stays inside the try, since reading the header can throw PlatformError too.
        if (const auto refused = RefuseForeignImage(*rom.file, romPath, refuseForeign, err)) {
            return {std::nullopt, *refused};
        }
        return rom;
    } catch (const platform::PlatformError& error) {
        err << About(romPath) << error.what() << '\n';
        return {std::nullopt, kFileFailure};
    }
}

std::optional<MatchList> ReadTables(const CommandRom& rom, const std::string& romPath, std::optional<int> chapter,
                                    std::ostream& err)
{
    try {
        return ReadMatchTables(*rom.file, chapter);
    } catch (const platform::PlatformError& error) {
        err << About(romPath) << error.what() << '\n';
        return std::nullopt;
    }
}

std::optional<std::vector<std::uint8_t>> ReadImage(const CommandRom& rom, const std::string& romPath, std::ostream& err)
{
    try {
        return ReadRomImage(*rom.file);
    } catch (const platform::PlatformError& error) {
        err << About(romPath) << error.what() << '\n';
        return std::nullopt;
    }
}

}  // namespace tables
