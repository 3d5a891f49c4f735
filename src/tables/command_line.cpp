#include "tables/command_line.h"

#include <map>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "tables/commands.h"

namespace tables {
namespace {

const std::map<std::string, Format> kFormats = {{"csv", Format::Csv}, {"json", Format::Json}};

CLI::Option* AddFormat(CLI::App* command, std::string& format, const std::string& description)
{
    return command->add_option("--format", format, description)
        ->type_name("FORMAT")
        ->transform(CLI::IsMember({"csv", "json"}, CLI::ignore_case));
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, platform::FileSystem& files, std::ostream& out, std::ostream& err)
{
    CLI::App app("Shows, exports and imports both casino match tables of a Dragon Warrior 4 ROM image.", "vorl-tables");
    app.set_version_flag("--version", std::string("vorl-tables ") + VORL_VERSION);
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
    import->footer(exitStatus);
    std::string inputPath;
    std::string importFormat;
    bool dryRun = false;
    addRom(import);
    import->add_option("FILE", inputPath, "The CSV or JSON file (\"-\" for standard input)")->required();
    AddFormat(import, importFormat, "csv or json; by default json for a name ending in .json, else csv");
    import->add_flag("--dry-run", dryRun, "Report what would change and write nothing");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int status = app.exit(error, out, err);
        return status == 0 ? kDone : kBadUsage;
    }

    if (show->parsed()) return Show(files, romPath, chapter, out, err);
    if (exportCommand->parsed())
        return Export(files, romPath, chapter, kFormats.at(exportFormat), outputPath, out, err);
    const std::optional<Format> format = importFormat.empty() ? std::nullopt : std::optional(kFormats.at(importFormat));
    return Import(files, romPath, inputPath, format, dryRun, out, err);
}

}  // namespace tables
