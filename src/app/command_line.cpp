/*
 * Reads the arguments in two passes. The first looks only for help or the version, and an answer
 * there ends the parsing. The second splits the arguments at the first "--" and refuses options
 * before it, or more than one file.
 */
#include "app/command_line.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace app {
namespace {

// A lone "-" is too short to be an option and so counts as a file name.
bool IsOption(const std::string& argument) { return argument.size() > 1 && argument.front() == '-'; }

std::optional<CommandLineRequest> InformationAskedFor(const std::vector<std::string>& arguments)
{
    const auto end = std::find(arguments.begin(), arguments.end(), "--");
    for (auto argument = arguments.begin(); argument != end; ++argument) {
        if (*argument == "--help" || *argument == "-h") return CommandLineRequest::Help;
        if (*argument == "--version") return CommandLineRequest::Version;
    }
    return std::nullopt;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments)
{
    if (const auto information = InformationAskedFor(arguments)) return {.request = *information, .path = {}};
    // Every argument after the first "--" names a file, whatever it looks like.
    const auto optionsEnd = std::find(arguments.begin(), arguments.end(), "--");
    std::vector<std::string_view> files(arguments.begin(), optionsEnd);
    // The "--" itself falls in neither range: "--" followed by "-a" gives the single file "-a".
    if (optionsEnd != arguments.end()) files.insert(files.end(), std::next(optionsEnd), arguments.end());
    if (std::any_of(arguments.begin(), optionsEnd, IsOption) || files.size() > 1) {
        return {.request = CommandLineRequest::Refused, .path = {}};
    }
    if (files.empty()) return {.request = CommandLineRequest::Edit, .path = {}};
    return {.request = CommandLineRequest::Edit, .path = std::string(files.front())};
}

}  // namespace app
