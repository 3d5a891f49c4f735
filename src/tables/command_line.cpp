#include "tables/command_line.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

#include "platform/printable_text.h"
#include "tables/command_setup.h"
#include "tables/commands.h"
#include "tables/help_formatter.h"
#include "tables/problem.h"

namespace tables {
namespace {

constexpr const char* kProgram = "vorl-tables";
constexpr const char* kCommandList = "show, export, import, diff and patch";

// `text`, a message that may repeat what was typed, with each word longer than a repeated
// value may be cut as one is, and escaped.
std::string Shown(std::string_view text)
{
    std::string shown;
    while (!text.empty()) {
        const std::size_t space = std::min(text.find(' '), text.size());
        shown += platform::PrintableText(text.substr(0, space), kLongestEchoed);
        if (space < text.size()) shown += ' ';
        text.remove_prefix(std::min(space + 1, text.size()));
    }
    return shown;
}

// The option of `command` that `argument` names, and whether it carries its value with it
// ("--format=csv", "-ofile.csv").
struct NamedOption {
    const CLI::Option* option = nullptr;
    bool valueAttached = false;
};

NamedOption OptionNamed(const CLI::App& command, const std::string& argument)
{
    const bool isLong = argument.starts_with("--");
    const std::string name = isLong ? argument.substr(2, argument.find('=') - 2) : argument.substr(1, 1);
    for (const CLI::Option* option : command.get_options()) {
        const auto& names = isLong ? option->get_lnames() : option->get_snames();
        if (std::find(names.begin(), names.end(), name) == names.end()) continue;
        const bool attached = isLong ? argument.find('=') != std::string::npos : argument.size() > 2;
        // A flag carries nothing: "-hack.nes" is no "-h", but a file name.
        if (attached && option->get_items_expected_min() == 0) return {};
        return {option, attached};
    }
    return {};
}

// The first argument after the command that looks like an option but names none of the
// command's; CLI11 would take some of them for others ("-hack.nes" for "-h") or report them
// as the missing positional they were meant to be.
std::optional<std::string> UnknownOption(const CLI::App& command, const std::vector<std::string>& arguments)
{
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        const std::string& argument = arguments[k];
        if (argument == "--") return std::nullopt;
        if (argument.size() < 2 || argument[0] != '-') continue;
        const NamedOption named = OptionNamed(command, argument);
        if (!named.option) return argument;
        if (!named.valueAttached && named.option->get_items_expected_min() > 0) ++k;
    }
    return std::nullopt;
}

void ReportUnknownOption(const std::string& command, const std::string& typed, std::ostream& err)
{
    const std::string option = platform::PrintableText(typed, kLongestEchoed);
    err << kProgram << ": " << command << ": unknown option \"" << option << "\"\n"
        << kProgram << ": a file whose name begins with \"-\" goes after \"--\", as in: " << kProgram << " " << command
        << " -- " << option << "\n"
        << kProgram << ": run \"" << kProgram << " " << command << " --help\" for its options\n";
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, platform::FileSystem& files, const Streams& streams)
{
    std::ostream& out = streams.out;
    std::ostream& err = streams.err;
    CLI::App app(
        "Shows, exports, imports and compares both casino match tables of a Dragon Warrior 4 ROM image, "
        "and writes their changes as a patch.",
        kProgram);
    // Before the commands are added, which take it from here.
    app.formatter(std::make_shared<HelpFormatter>());
    // Only "-x" and "--name" are options: on Windows a path may begin with "/".
    app.allow_windows_style_options(false);
    app.set_version_flag("--version", std::string(kProgram) + " " + VORL_VERSION);
    app.require_subcommand(1);
    app.footer(std::string(kExitStatusHelp) + "\nRun \"vorl-tables COMMAND --help\" for the options of a command.");
    CommandRun run{files, streams};
    const std::vector<CLI::App*> commands = {AddShowCommand(app, run), AddExportCommand(app, run),
                                             AddImportCommand(app, run), AddDiffCommand(app, run),
                                             AddPatchCommand(app, run)};

    // The first argument names the command; CLI11 would call anything else a missing one.
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    if (arguments.empty()) {
        err << kProgram << ": a command is required: " << kCommandList << "\n"
            << kProgram << ": run \"" << kProgram << " --help\" for their usage\n";
        return kBadUsage;
    }
    const std::string& first = arguments.front();
    const auto named = std::find_if(commands.begin(), commands.end(),
                                    [&](const CLI::App* candidate) { return candidate->get_name() == first; });
    const CLI::App* command = named == commands.end() ? nullptr : *named;
    if (!command && first != "-h" && first != "--help" && first != "--version") {
        err << kProgram << ": unknown " << (first.starts_with("-") ? "option" : "command") << " \""
            << platform::PrintableText(first, kLongestEchoed) << "\"; the commands are " << kCommandList << "\n"
            << kProgram << ": run \"" << kProgram << " --help\" for their usage\n";
        return kBadUsage;
    }
    if (command) {
        if (const auto unknown = UnknownOption(*command, {arguments.begin() + 1, arguments.end()})) {
            ReportUnknownOption(first, *unknown, err);
            return kBadUsage;
        }
    }

    try {
        // The parsed command runs here, from its callback.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help and the version are "errors" that end the parse with success.
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            app.exit(error, out, err);
            return kDone;
        }
        const std::string name = command ? " " + first : "";
        err << kProgram << ":" << name << ": " << Shown(error.what()) << "\n"
            << kProgram << ": run \"" << kProgram << name << " --help\" for its usage\n";
        return kBadUsage;
    }
    return run.status;
}

}  // namespace tables
