#include "tables/command_line.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "platform/printable_text.h"
#include "tables/commands.h"

namespace tables {
namespace {

constexpr const char* kProgram = "vorl-tables";
constexpr const char* kCommandList = "show, export, import, diff and patch";

const std::map<std::string, Format> kFormats = {{"csv", Format::Csv}, {"json", Format::Json}};
const std::map<std::string, PatchFormat> kPatchFormats = {{"ips", PatchFormat::Ips}, {"bps", PatchFormat::Bps}};

CLI::Option* AddFormat(CLI::App* command, std::string& format, const std::string& description)
{
    return command->add_option("--format", format, description)
        ->type_name("FORMAT")
        ->transform(CLI::IsMember({"csv", "json"}, CLI::ignore_case));
}

CLI::Option* AddPatchFormat(CLI::App* command, const std::string& name, std::string& format)
{
    return command->add_option(name, format, "ips or bps; by default bps for a name ending in .bps, else ips")
        ->type_name("FORMAT")
        ->transform(CLI::IsMember({"ips", "bps"}, CLI::ignore_case));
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
    const std::string option = platform::PrintableText(typed);
    err << kProgram << ": " << command << ": unknown option \"" << option << "\"\n"
        << kProgram << ": a file whose name begins with \"-\" goes after \"--\", as in: " << kProgram << " " << command
        << " -- " << option << "\n"
        << kProgram << ": run \"" << kProgram << " " << command << " --help\" for its options\n";
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, platform::FileSystem& files, std::ostream& out, std::ostream& err)
{
    CLI::App app(
        "Shows, exports, imports and compares both casino match tables of a Dragon Warrior 4 ROM image, "
        "and writes their changes as a patch.",
        kProgram);
    // Only "-x" and "--name" are options: on Windows a path may begin with "/".
    app.allow_windows_style_options(false);
    app.set_version_flag("--version", std::string(kProgram) + " " + VORL_VERSION);
    app.require_subcommand(1);
    const std::string exitStatus =
        "Exit status: 0 done, 1 bad input, 2 bad usage (also an output onto the ROM itself), 3 the ROM or an output "
        "could not be read or written.";
    app.footer(exitStatus + "\nRun \"vorl-tables COMMAND --help\" for the options of a command.");

    std::string romPath;
    std::optional<int> chapter;
    const auto addRom = [&](CLI::App* command) {
        command->add_option("ROM", romPath, "The ROM image (.nes) holding the tables")->required();
    };
    const auto addChapter = [&](CLI::App* command) {
        command->add_option("--chapter", chapter, "Only the table of this chapter")
            ->type_name("CHAPTER")
            ->check(CLI::IsMember({5, 2}));
    };

    CLI::App* show = app.add_subcommand("show", "Show both tables as an aligned table");
    show->footer(exitStatus);
    addRom(show);
    addChapter(show);

    CLI::App* exportCommand = app.add_subcommand("export", "Write both tables as CSV or JSON");
    exportCommand->footer(exitStatus);
    std::string outputPath = kStandardStream;
    std::string exportFormat = "csv";
    addRom(exportCommand);
    exportCommand->add_option("-o,--output", outputPath, "The file to write (standard output by default)");
    AddFormat(exportCommand, exportFormat, "csv (RFC 4180, the default) or json");
    addChapter(exportCommand);

    CLI::App* import = app.add_subcommand("import", "Write the matches a CSV or JSON file holds into the ROM");
    import->footer(
        "FILE may hold at most 1 MiB (a full table file is under 10 KiB); at most 20 problems are "
        "listed, the rest counted, and a value repeated in a message is cut after 40 characters, with "
        "control characters and invisible spaces shown escaped (\\x1B, \\0, \\u00A0).\n" +
        exitStatus);
    std::string inputPath;
    std::string importFormat;
    bool dryRun = false;
    std::string importPatchPath;
    std::string importPatchFormat;
    addRom(import);
    import->add_option("FILE", inputPath, "The CSV or JSON file (\"-\" for standard input), at most 1 MiB")->required();
    AddFormat(import, importFormat, "csv or json; by default json for a name ending in .json, else csv");
    CLI::Option* dryRunFlag = import->add_flag("--dry-run", dryRun, "Report what would change and write nothing");
    CLI::Option* patchOption =
        import
            ->add_option("--patch", importPatchPath,
                         "Leave the ROM untouched and write the patch of what the import would change into this file")
            ->type_name("OUT")
            ->excludes(dryRunFlag);
    AddPatchFormat(import, "--patch-format", importPatchFormat)->needs(patchOption);

    CLI::App* diff = app.add_subcommand("diff", "Show the matches that differ between two ROM images");
    diff->footer("Exit status: 0 the tables are the same, 1 they differ, 2 bad usage, 3 a ROM could not be read.");
    std::string originalPath;
    std::string modifiedPath;
    std::string diffFormat;
    diff->add_option("ORIGINAL", originalPath, "The ROM image before the changes")->required();
    diff->add_option("MODIFIED", modifiedPath, "The ROM image after the changes")->required();
    AddFormat(diff, diffFormat, "csv or json rows for scripts; by default blocks for a terminal");

    CLI::App* patch =
        app.add_subcommand("patch", "Write the changes of the casino tables, and nothing else, as an IPS or BPS patch");
    patch->footer(exitStatus);
    std::string patchPath;
    std::string patchFormat;
    patch->add_option("ORIGINAL", originalPath, "The ROM image the patch applies to")->required();
    patch->add_option("MODIFIED", modifiedPath, "The ROM image whose tables the patch carries")->required();
    patch->add_option("-o,--output", patchPath, "The patch file to write (\"-\" for standard output)")->required();
    AddPatchFormat(patch, "--format", patchFormat);

    // The first argument names the command; CLI11 would call anything else a missing one.
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    if (arguments.empty()) {
        err << kProgram << ": a command is required: " << kCommandList << "\n"
            << kProgram << ": run \"" << kProgram << " --help\" for their usage\n";
        return kBadUsage;
    }
    const std::string& first = arguments.front();
    CLI::App* command = nullptr;
    for (CLI::App* candidate : {show, exportCommand, import, diff, patch}) {
        if (candidate->get_name() == first) command = candidate;
    }
    if (!command && first != "-h" && first != "--help" && first != "--version") {
        err << kProgram << ": unknown " << (first.starts_with("-") ? "option" : "command") << " \""
            << platform::PrintableText(first) << "\"; the commands are " << kCommandList << "\n"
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
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help and the version are "errors" that end the parse with success.
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            app.exit(error, out, err);
            return kDone;
        }
        const std::string name = command ? " " + first : "";
        err << kProgram << ":" << name << ": " << platform::PrintableText(error.what()) << "\n"
            << kProgram << ": run \"" << kProgram << name << " --help\" for its usage\n";
        return kBadUsage;
    }

    const auto formatOf = [](const std::string& name) {
        return name.empty() ? std::nullopt : std::optional(kFormats.at(name));
    };
    const auto patchFormatOf = [](const std::string& name, const std::string& path) {
        return name.empty() ? PatchFormatOfName(path) : kPatchFormats.at(name);
    };
    if (show->parsed()) return Show(files, romPath, chapter, out, err);
    if (exportCommand->parsed())
        return Export(files, romPath, chapter, kFormats.at(exportFormat), outputPath, out, err);
    if (diff->parsed()) return Diff(files, originalPath, modifiedPath, formatOf(diffFormat), out, err);
    if (patch->parsed()) {
        return Patch(files, originalPath, modifiedPath, patchFormatOf(patchFormat, patchPath), patchPath, out, err);
    }
    if (!importPatchPath.empty()) {
        return ImportAsPatch(files, romPath, inputPath, formatOf(importFormat),
                             patchFormatOf(importPatchFormat, importPatchPath), importPatchPath, out, err);
    }
    return Import(files, romPath, inputPath, formatOf(importFormat), dryRun, out, err);
}

}  // namespace tables
