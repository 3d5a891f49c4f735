// What the program's command line asks for: at most one ROM file to open, once the
// toolkit has taken its own options away.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace editor {

inline constexpr const char* kUsage = "usage: vorl [Qt options] [FILE]";

struct CommandLine {
    bool valid = true;
    // The ROM file to open in place of the remembered one.
    std::optional<std::string> path;
};

// `arguments` leaves out the program's own name. "--" ends the options, so that a file
// whose name starts with "-" can still be named.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace editor
