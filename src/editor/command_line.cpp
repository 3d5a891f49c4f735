#include "editor/command_line.h"

namespace editor {

CommandLine ParseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine result;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if ((!optionsEnded && argument.size() > 1 && argument.front() == '-') || result.path) {
            return {.valid = false, .path = std::nullopt};
        } else {
            result.path = argument;
        }
    }
    return result;
}

}  // namespace editor
