// The guards on a command's outputs: no standard stream redirected onto the ROM, no output
// file that replaces one of the command's inputs, and no write that fails unsaid.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace tables {

bool IsStandardStream(const std::string& path);

// Refuses to go on (kBadUsage) when the standard output or error has been redirected onto
// the ROM, where the program's text would overwrite its first bytes. Checked before any
// message, by the path, and once more on the open ROM, which is the file that counts.
std::optional<int> RefuseStreamsOntoRom(platform::FileSystem& files, std::optional<platform::FileIdentity> rom,
                                        const std::string& romPath, std::ostream& err);
std::optional<int> RefuseStreamsOntoRomAt(platform::FileSystem& files, const std::string& romPath, std::ostream& err);

// Flushes `out`, the standard output, and says so when what was written did not all go out
// (a full disk, a closed stream).
bool WroteOut(std::ostream& out, std::ostream& err);

// A file a command reads, which its output must not replace.
struct InputFile {
    platform::FileIdentity identity;
    std::string name;  // what it is to the command: "the ROM", "the import file"
};

// Writes `bytes` into the file at `path` whole or not at all, or onto `out` for "-";
// refuses with kBadUsage an output that reaches one of `inputs`, checked once more just
// before the new file takes the name, since a link may be changed meanwhile.
int WriteOutput(platform::FileSystem& files, const std::string& path, std::span<const std::uint8_t> bytes,
                const std::vector<InputFile>& inputs, std::ostream& out, std::ostream& err);

}  // namespace tables
