// What the program's command line asks for: help, the version, or at most one ROM file to
// open, once the toolkit has taken its own options away.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

inline constexpr const char* kUsage = "usage: vorl [Qt options] [FILE]";

// Printed on standard output for --help; begins with the usage line.
inline constexpr const char* kHelp =
    "usage: vorl [Qt options] [FILE]\n"
    "Edits the casino's monster matches in a Dragon Warrior 4 ROM image: FILE, or else\n"
    "the ROM file opened last.\n"
    "\n"
    "  -h, --help   print this help and exit\n"
    "  --version    print the program's version and exit\n"
    "  --           end the options, for a FILE whose name starts with \"-\"\n"
    "\n"
    "Qt's own options are taken too, for example -platform NAME, -style NAME, -reverse.\n";

enum class CommandLineRequest { Edit, Help, Version, Refused };

struct CommandLine {
    CommandLineRequest request = CommandLineRequest::Edit;
    // The ROM file to open in place of the remembered one.
    std::optional<std::string> path;
};

// `arguments` leaves out the program's own name. "--" ends the options, so that a file
// whose name starts with "-" can still be named. Help or the version, asked for anywhere
// before "--", wins over everything else, so that they are answered even where the rest
// would be refused or where the toolkit's options are still among the arguments.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The arguments less the options Qt documents for its applications (-platform NAME,
// -style=NAME, --reverse, ...) and their values, up to "--". Parsed before the toolkit
// starts, they show a refusal that needs no display; the toolkit's own parse still decides
// what it takes, since a platform may know more options.
std::vector<std::string> WithoutToolkitOptions(const std::vector<std::string>& arguments);

}  // namespace app
