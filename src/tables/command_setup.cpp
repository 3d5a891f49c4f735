/*
 * Declares the subcommands to CLI11 and ties each one to the function that does its work. Every
 * Add function makes an options struct, binds its fields to the command's arguments, and sets a
 * callback that runs during the parse and leaves the exit status in `run.status`, which
 * RunCommandLine returns. RunCommandLine also looks typed options up among those added here before
 * it parses, so an option must be registered here to be accepted at all.
 */
#include "tables/command_setup.h"

#include <memory>
#include <string>

namespace tables {

// Serves as the footer of the program's own help and of the commands whose status 1 means bad
// input; diff has a text of its own.
const char* const kExitStatusHelp =
    "Exit status: 0 done, 1 bad input, 2 bad usage (also an output onto the ROM itself), 3 the ROM or an output "
    "could not be read or written.";

namespace {

// In the order the help lists them.
const CLI::TransformPairs<Format> kFormatNames = {{"csv", Format::Csv}, {"json", Format::Json}};
const CLI::TransformPairs<PatchFormat> kPatchFormatNames = {{"ips", PatchFormat::Ips}, {"bps", PatchFormat::Bps}};

// Binds `option` to the value of the name typed, in any letter case, and refuses any other
// text with the list of names. CLI11's CheckedTransformer would also take the values' own
// numbers ("--format 1") and list them in its refusal.
template <typename Value>
CLI::Option* NamedValues(CLI::Option* option, const CLI::TransformPairs<Value>& names)
{
    // A transform goes before those added already: the check of the name runs first, and
    // leaves the name as the map spells it for the conversion.
    option->transform(CLI::Transformer(names).description(""));
    // CLI11 puts each new transform in front, so this one, added last, runs first. For "--format
    // CSV" it finds the name whatever its case and rewrites it as "csv"; the Transformer, which
    // matches exactly, then turns "csv" into the value of Format::Csv. Added the other way round,
    // the Transformer would let "CSV" pass unchanged and the conversion would get a name instead
    // of a value.
    return option->transform(CLI::IsMember(names, CLI::ignore_case));
}

// `Bound` is deduced from the field, so a plain Format and an optional one can both be bound. The
// caller's description must state what happens when the option is left out, as that differs
// between commands.
template <typename Bound>
CLI::Option* AddFormat(CLI::App* command, Bound& format, const std::string& description)
{
    return NamedValues(command->add_option("--format", format, description)->type_name("FORMAT"), kFormatNames);
}

CLI::Option* AddPatchFormat(CLI::App* command, const std::string& name, std::optional<PatchFormat>& format)
{
    // `format` stays empty unless the option is typed, so a command can tell an omitted format
    // from a chosen one. The option is returned so that the caller can add conditions to it, as
    // import does.
    return NamedValues(
        command->add_option(name, format, "ips or bps; by default bps for a name ending in .bps, else ips")
            ->type_name("FORMAT"),
        kPatchFormatNames);
}

void AddRom(CLI::App* command, std::string& path)
{
    command->add_option("ROM", path, "The ROM image (.nes) holding the tables")->required();
}

void AddAnyImage(CLI::App* command, bool& anyImage)
{
    command->add_flag("--any-image", anyImage,
                      "Write even where an image lacks the iNES header of Dragon Warrior 4 (signature, 32 program "
                      "banks, mapper 1)");
}

void AddChapter(CLI::App* command, std::optional<int>& chapter)
{
    // Any number but 5 or 2 fails the parse, so the command never runs with it. Without the option
    // `chapter` stays empty, which ReadTables takes as both tables.
    command->add_option("--chapter", chapter, "Only the table of this chapter")
        ->type_name("CHAPTER")
        ->check(CLI::IsMember({5, 2}));
}

}  // namespace

// CLI11 keeps references to the fields of `options` and fills them during the parse, after this
// function has returned. The callback's copy of the shared pointer keeps them alive until then.
// `run` is captured by reference, so it must outlive the parse. The other Add functions rely on
// the same two rules.
CLI::App* AddShowCommand(CLI::App& app, CommandRun& run)
{
    CLI::App* command = app.add_subcommand("show", "Show both tables as an aligned table");
    command->footer(kExitStatusHelp);
    const auto options = std::make_shared<ShowOptions>();
    AddRom(command, options->romPath);
    AddChapter(command, options->chapter);
    command->add_flag("--wide", options->wide,
                      "One line per match, about 126 columns wide (without it two lines, within 80)");
    command->callback([options, &run] { run.status = Show(run.files, *options, run.streams); });
    return command;
}

CLI::App* AddExportCommand(CLI::App& app, CommandRun& run)
{
    CLI::App* command = app.add_subcommand("export", "Write both tables as CSV or JSON");
    command->footer(kExitStatusHelp);
    const auto options = std::make_shared<ExportOptions>();
    AddRom(command, options->romPath);
    command->add_option("-o,--output", options->outputPath, "The file to write (standard output by default)");
    // CLI11 leaves the field alone when the option is not typed, so the default named in this text
    // is whatever ExportOptions starts with; change the two together.
    AddFormat(command, options->format, "csv (RFC 4180, the default) or json");
    AddChapter(command, options->chapter);
    command->callback([options, &run] { run.status = Export(run.files, *options, run.streams); });
    return command;
}

CLI::App* AddImportCommand(CLI::App& app, CommandRun& run)
{
    CLI::App* command = app.add_subcommand("import", "Write the matches a CSV or JSON file holds into the ROM");
    // These limits are only text here and nothing in this function enforces them, so a change to a
    // limit has to be repeated in this footer and in the description of FILE.
    command->footer(
        "FILE may hold at most 1 MiB (a full table file is under 10 KiB); at most 20 problems are "
        "listed, the rest counted, and a value repeated in a message is cut after 40 characters, with "
        "control characters and invisible spaces shown escaped (\\x1B, \\0, \\u00A0).\n" +
        std::string(kExitStatusHelp));
    const auto options = std::make_shared<ImportOptions>();
    AddRom(command, options->romPath);
    command->add_option("FILE", options->inputPath, "The CSV or JSON file (\"-\" for standard input), at most 1 MiB")
        ->required();
    AddFormat(command, options->format, "csv or json; by default json for a name ending in .json, else csv");
    CLI::Option* dryRun = command->add_flag("--dry-run", options->dryRun, "Report what would change and write nothing");
    // Kept in a variable because --patch-format refers to it below. Together with --dry-run it is
    // refused as bad usage before Import is called.
    CLI::Option* patch =
        command
            ->add_option("--patch", options->patchPath,
                         "Leave the ROM untouched and write the patch of what the import would change into this file")
            ->type_name("OUT")
            ->excludes(dryRun);
    // Typing --patch-format without --patch fails the parse, since there would be no patch for it
    // to shape.
    AddPatchFormat(command, "--patch-format", options->patchFormat)->needs(patch);
    AddAnyImage(command, options->anyImage);
    command->callback([options, &run] { run.status = Import(run.files, *options, run.streams); });
    return command;
}

CLI::App* AddDiffCommand(CLI::App& app, CommandRun& run)
{
    CLI::App* command = app.add_subcommand("diff", "Show the matches that differ between two ROM images");
    // Here status 1 means that the tables differ, not bad input, so a script can branch on it as
    // with the usual diff tool.
    command->footer(
        "Tables that are the same in files that differ elsewhere are told on standard error.\n"
        "Exit status: 0 the tables are the same, 1 they differ, 2 bad usage, 3 a ROM could not be read.");
    const auto options = std::make_shared<DiffOptions>();
    command->add_option("ORIGINAL", options->originalPath, "The ROM image before the changes")->required();
    command->add_option("MODIFIED", options->modifiedPath, "The ROM image after the changes")->required();
    AddFormat(command, options->format, "csv or json rows for scripts; by default blocks for a terminal");
    command->callback([options, &run] { run.status = Diff(run.files, *options, run.streams); });
    return command;
}

CLI::App* AddPatchCommand(CLI::App& app, CommandRun& run)
{
    CLI::App* command =
        app.add_subcommand("patch", "Write the changes of the casino tables, and nothing else, as an IPS or BPS patch");
    command->footer(kExitStatusHelp);
    const auto options = std::make_shared<PatchOptions>();
    command->add_option("ORIGINAL", options->originalPath, "The ROM image the patch applies to")->required();
    command->add_option("MODIFIED", options->modifiedPath, "The ROM image whose tables the patch carries")->required();
    // Required, unlike the output of export: a patch reaches standard output only when "-" is
    // typed.
    command->add_option("-o,--output", options->outputPath, "The patch file to write (\"-\" for standard output)")
        ->required();
    // The patch formats go by plain --format here and need no other option, because writing a
    // patch is all this command does.
    AddPatchFormat(command, "--format", options->format);
    AddAnyImage(command, options->anyImage);
    command->callback([options, &run] { run.status = Patch(run.files, *options, run.streams); });
    return command;
}

}  // namespace tables
