/*
 * Reads the arguments in two passes: the first looks for a plea for help or the version, the
 * second takes at most one path and refuses anything else.
 */
#include "editor/command_line.h"

#include <algorithm>

namespace editor {
namespace {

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
    // Runs before any refusal, so "--bad --help" still gives help.
    if (const auto information = InformationAskedFor(arguments)) return {.request = *information, .path = {}};
    CommandLine result;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if ((!optionsEnded && argument.size() > 1 && argument.front() == '-') || result.path) {
            // Reached by another option before "--" or by anything after a path is taken; a lone
            // "-" counts as a path.
            return {.request = CommandLineRequest::Refused, .path = std::nullopt};
        } else {
            result.path = argument;
        }
    }
    return result;
}

}  // namespace editor
