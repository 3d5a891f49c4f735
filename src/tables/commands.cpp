#include "tables/commands.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <istream>
#include <iterator>
#include <sstream>
#include <string_view>

#include "platform/letter_case.h"
#include "platform/platform_error.h"
#include "platform/replacing_file.h"
#include "tables/checked_input.h"
#include "tables/checked_output.h"
#include "tables/import_plan.h"
#include "tables/import_report.h"
#include "tables/input_text.h"
#include "tables/match_rows.h"
#include "tables/match_table.h"
#include "tables/message_start.h"
#include "tables/rom_image.h"
#include "tables/table_diff.h"
#include "tables/table_writers.h"

namespace tables {
namespace {

using platform::FileAccess;

// The ROM opened for one command, or the status the command ends with when it cannot be.
struct CommandRom {
    std::optional<platform::OpenFile> file;
    int status = kDone;
};

// Refuses to go on (status 2) when the standard output or error has been redirected onto
// the ROM, where the program's text would overwrite its first bytes. Checked before any
// message, by the path, and once more on the open ROM, which is the file that counts.
std::optional<int> RefuseStreamsOntoRom(platform::FileSystem& files, std::optional<platform::FileIdentity> rom,
                                        const std::string& romPath, std::ostream& err)
{
    if (!rom) return std::nullopt;
    if (files.IdentityOfStandard(platform::StandardStream::Error) == rom) return kBadUsage;
    if (files.IdentityOfStandard(platform::StandardStream::Output) == rom) {
        err << About(romPath) << "standard output is the ROM itself; send it elsewhere\n";
        return kBadUsage;
    }
    return std::nullopt;
}

std::optional<int> RefuseStreamsOntoRomAt(platform::FileSystem& files, const std::string& romPath, std::ostream& err)
{
    try {
        return RefuseStreamsOntoRom(files, files.IdentityByPath(romPath), romPath, err);
    } catch (const platform::PlatformError&) {
        // Opening the ROM reports it.
        return std::nullopt;
    }
}

// Opens the ROM for reading, refusing it when an output of the program is that very file.
CommandRom OpenRomFor(platform::FileSystem& files, const std::string& romPath, std::ostream& err)
{
    if (const auto refused = RefuseStreamsOntoRomAt(files, romPath, err)) return {std::nullopt, *refused};
    try {
        CommandRom rom{OpenRom(files, romPath, FileAccess::ReadOnly)};
        if (const auto refused = RefuseStreamsOntoRom(files, rom.file->Identity(), romPath, err)) {
            return {std::nullopt, *refused};
        }
        return rom;
    } catch (const platform::PlatformError& error) {
        err << About(romPath) << error.what() << '\n';
        return {std::nullopt, kFileFailure};
    }
}

std::optional<MatchList> ReadTables(const CommandRom& rom, const std::string& romPath, std::optional<int> chapter,
                                    std::ostream& err)
{
    try {
        return ReadMatchTables(*rom.file, chapter);
    } catch (const platform::PlatformError& error) {
        err << About(romPath) << error.what() << '\n';
        return std::nullopt;
    }
}

// Flushes `out`, the standard output, and says so when what was written did not all go out
// (a full disk, a closed stream).
bool WroteOut(std::ostream& out, std::ostream& err)
{
    out.flush();
    if (out) return true;
    const auto* checked = dynamic_cast<const CheckedOutputBuffer*>(out.rdbuf());
    const std::string reason = checked != nullptr ? checked->Failure() : "";
    err << About("standard output") << "cannot write" << (reason.empty() ? "" : ": " + reason) << '\n';
    return false;
}

bool IsStandardStream(const std::string& path) { return path == kStandardStream; }

// Paths come as UTF-8. A narrow std::string means the ANSI code page to Windows' C++ library,
// which cannot spell every name; char8_t text means UTF-8 everywhere.
std::filesystem::path PathOf(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// At most kLargestInput bytes of `in`; std::nullopt at the first byte past them, so that
// an endless input (/dev/zero) costs no more than that.
std::optional<std::string> ReadAtMost(std::istream& in)
{
    std::string text;
    std::array<char, 65536> chunk{};
    while (in) {
        in.read(chunk.data(), chunk.size());
        text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        if (text.size() > kLargestInput) return std::nullopt;
    }
    return text;
}

// Why `in` turned bad, where its buffer knows.
std::string ReadFailure(const std::istream& in)
{
    const auto* checked = dynamic_cast<const CheckedInputBuffer*>(in.rdbuf());
    return checked != nullptr ? checked->Failure() : "";
}

std::optional<std::string> ReadWholeText(const std::string& path, std::istream& standardInput, std::ostream& err)
{
    const std::string shown = IsStandardStream(path) ? "<stdin>" : path;
    std::optional<CheckedInputFile> file;
    std::optional<std::istream> fileStream;
    if (!IsStandardStream(path)) {
        // A folder opens as a stream that reads as empty; say what it is instead.
        std::error_code ignored;
        if (std::filesystem::is_directory(PathOf(path), ignored)) {
            err << About(path) << "cannot read: is a folder\n";
            return std::nullopt;
        }
        file.emplace(PathOf(path));
        if (!file->IsOpen()) {
            err << About(path) << "cannot read: " << file->OpenFailure() << '\n';
            return std::nullopt;
        }
        fileStream.emplace(&file->Buffer());
    }
    std::istream& in = fileStream ? *fileStream : standardInput;
    std::optional<std::string> text = ReadAtMost(in);
    if (!text) {
        err << About(shown) << "larger than " << kLargestInput / (1024 * 1024)
            << " MiB, which no table file is; nothing written\n";
        return std::nullopt;
    }
    if (in.bad()) {
        const std::string failure = ReadFailure(in);
        err << About(shown) << "cannot read" << (failure.empty() ? "" : ": " + failure) << '\n';
        return std::nullopt;
    }
    return text;
}

Format FormatOfName(const std::string& path)
{
    const std::string lower = platform::LowerAscii(path);
    return lower.ends_with(".json") ? Format::Json : Format::Csv;
}

// The rows of the input file, each checked; std::nullopt once its problems are reported.
std::optional<std::vector<MatchRow>> CheckedInput(const std::string& inputPath, std::optional<Format> format,
                                                  std::istream& standardInput, std::ostream& err)
{
    const std::string shownName = IsStandardStream(inputPath) ? "<stdin>" : inputPath;
    const std::optional<std::string> text = ReadWholeText(inputPath, standardInput, err);
    if (!text) return std::nullopt;
    const InputSyntax syntax =
        format.value_or(FormatOfName(inputPath)) == Format::Json ? InputSyntax::Json : InputSyntax::Csv;
    const CheckedRows checked = CheckRows(ReadInputDocument(*text, syntax));
    if (!checked.problems.empty()) {
        const std::size_t shown = std::min(checked.problems.size(), kMostProblemsShown);
        for (std::size_t k = 0; k < shown; ++k) err << ProblemText(shownName, checked.problems[k]) << '\n';
        if (checked.problems.size() > shown) err << "... and " << checked.problems.size() - shown << " more\n";
        err << About(shownName) << checked.problems.size() << (checked.problems.size() == 1 ? " problem" : " problems")
            << "; nothing written\n";
        return std::nullopt;
    }
    return checked.rows;
}

std::optional<std::vector<std::uint8_t>> ReadImage(const CommandRom& rom, const std::string& romPath, std::ostream& err)
{
    try {
        return ReadRomImage(*rom.file);
    } catch (const platform::PlatformError& error) {
        err << About(romPath) << error.what() << '\n';
        return std::nullopt;
    }
}

// A file a command reads, which its output must not replace.
struct InputFile {
    platform::FileIdentity identity;
    std::string name;
};

// Writes `bytes` into the file at `path` whole or not at all, or onto standard output for
// "-"; refuses with kBadUsage an output that reaches one of `inputs`, checked once more
// just before the new file takes the name, since a link may be changed meanwhile.
int WriteOutput(platform::FileSystem& files, const std::string& path, std::span<const std::uint8_t> bytes,
                const std::vector<InputFile>& inputs, std::ostream& out, std::ostream& err)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (IsStandardStream(path)) {
        out << text;
        return WroteOut(out, err) ? kDone : kFileFailure;
    }
    const auto reachedInput = [&](const std::string& output) -> const InputFile* {
        const std::optional<platform::FileIdentity> identity = files.IdentityByPath(output);
        for (const InputFile& input : inputs) {
            if (identity == input.identity) return &input;
        }
        return nullptr;
    };
    const auto refuse = [&](const InputFile& input) {
        err << About(path) << "is " << platform::PrintableText(input.name) << " itself; name another output file\n";
        return kBadUsage;
    };
    try {
        if (const InputFile* input = reachedInput(path)) return refuse(*input);
        platform::ReplacingFile file(files, path);
        file.Write(text);
        for (const std::string& output : {path, file.Target()}) {
            if (const InputFile* input = reachedInput(output)) return refuse(*input);
        }
        file.Commit();
    } catch (const platform::PlatformError& error) {
        err << About(path) << "cannot write: " << error.what() << "; the file is as it was\n";
        return kFileFailure;
    }
    return kDone;
}

std::string MatchCount(std::size_t count) { return std::to_string(count) + (count == 1 ? " match" : " matches"); }

// Checks the input file as an import into the ROM does, then writes the patch of what that
// import would change and leaves the ROM untouched.
int ImportAsPatch(platform::FileSystem& files, const ImportOptions& options, const Streams& streams)
{
    const std::string& romPath = options.romPath;
    const std::string& inputPath = options.inputPath;
    const std::string& patchPath = options.patchPath;
    std::ostream& out = streams.out;
    std::ostream& err = streams.err;
    if (const auto refused = RefuseStreamsOntoRomAt(files, romPath, err)) return *refused;
    const auto rows = CheckedInput(inputPath, options.format, streams.in, err);
    if (!rows) return kBadInput;
    const CommandRom rom = OpenRomFor(files, romPath, err);
    if (!rom.file) return rom.status;
    const auto image = ReadImage(rom, romPath, err);
    if (!image) return kFileFailure;
    const std::vector<Change> changes = PlanChanges(*rows, MatchesIn(*image));
    std::vector<InputFile> inputs = {{rom.file->Identity(), romPath}};
    try {
        const auto identity = IsStandardStream(inputPath) ? std::nullopt : files.IdentityByPath(inputPath);
        if (identity) inputs.push_back({*identity, inputPath});
    } catch (const platform::PlatformError&) {
        // Read a moment ago and gone now: nothing the patch could replace.
    }
    const PatchFormat format = options.patchFormat.value_or(PatchFormatOfName(patchPath));
    const int written = WriteOutput(files, patchPath, TablePatch(format, *image, changes), inputs, out, err);
    if (written != kDone) return written;
    // The patch may be standard output itself; what is said about it goes elsewhere then.
    std::ostream& report = IsStandardStream(patchPath) ? err : out;
    for (const Change& change : changes) report << ChangeText(change) << '\n';
    report << changes.size() << " of " << MatchCount(rows->size()) << " changed in "
           << (IsStandardStream(patchPath) ? "the patch" : patchPath) << "; " << romPath << " not written\n";
    return IsStandardStream(patchPath) || WroteOut(out, err) ? kDone : kFileFailure;
}

}  // namespace

int Show(platform::FileSystem& files, const ShowOptions& options, const Streams& streams)
{
    const CommandRom rom = OpenRomFor(files, options.romPath, streams.err);
    if (!rom.file) return rom.status;
    const auto matches = ReadTables(rom, options.romPath, options.chapter, streams.err);
    if (!matches) return kFileFailure;
    WriteShowTable(*matches, streams.out);
    return WroteOut(streams.out, streams.err) ? kDone : kFileFailure;
}

int Export(platform::FileSystem& files, const ExportOptions& options, const Streams& streams)
{
    const CommandRom rom = OpenRomFor(files, options.romPath, streams.err);
    if (!rom.file) return rom.status;
    const auto matches = ReadTables(rom, options.romPath, options.chapter, streams.err);
    if (!matches) return kFileFailure;
    std::ostringstream text;
    if (options.format == Format::Json) {
        WriteJson(*matches, text);
    } else {
        WriteCsv(*matches, text);
    }
    const std::string bytes = text.str();
    return WriteOutput(files, options.outputPath,
                       std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                       {{rom.file->Identity(), "the ROM"}}, streams.out, streams.err);
}

int Import(platform::FileSystem& files, const ImportOptions& options, const Streams& streams)
{
    if (!options.patchPath.empty()) return ImportAsPatch(files, options, streams);
    const std::string& romPath = options.romPath;
    const bool dryRun = options.dryRun;
    std::ostream& out = streams.out;
    std::ostream& err = streams.err;
    if (const auto refused = RefuseStreamsOntoRomAt(files, romPath, err)) return *refused;
    const auto rows = CheckedInput(options.inputPath, options.format, streams.in, err);
    if (!rows) return kBadInput;

    // One handle for the whole import: both tables are read and every record written through
    // it, so the import goes wholly into the file it checked, even when the path is renamed
    // over meanwhile. A read-only ROM is read all the same; it fails only if a match changes.
    std::optional<platform::OpenFile> rom;
    std::optional<platform::PlatformError> notWritable;
    MatchList current;
    try {
        try {
            rom.emplace(OpenRom(files, romPath, dryRun ? FileAccess::ReadOnly : FileAccess::ReadWrite));
        } catch (const platform::PlatformError& error) {
            if (error.Reason() != platform::FailureReason::NoPermission) throw;
            notWritable = error;
            rom.emplace(OpenRom(files, romPath, FileAccess::ReadOnly));
        }
        if (const auto refused = RefuseStreamsOntoRom(files, rom->Identity(), romPath, err)) return *refused;
        rom->Lock();
        current = ReadMatchTables(*rom);
    } catch (const platform::PlatformError& error) {
        err << About(romPath) << error.what() << "; nothing written\n";
        return kFileFailure;
    }
    const std::vector<Change> changes = PlanChanges(*rows, current);
    for (const Change& change : changes) out << ChangeText(change) << '\n';
    const auto summary = [&](std::size_t changed, std::string_view ending) {
        out << changed << " of " << MatchCount(rows->size()) << ending << '\n';
    };
    if (dryRun || changes.empty()) {
        summary(changes.size(), dryRun ? " would change; nothing written (dry run)" : " changed");
        return WroteOut(out, err) ? kDone : kFileFailure;
    }
    // What is about to change must be seen before it does.
    if (!WroteOut(out, err)) {
        err << About(romPath) << "nothing written\n";
        return kFileFailure;
    }
    if (notWritable) {
        err << About(romPath) << "cannot write " << MatchName(changes.front().before) << ": " << notWritable->what()
            << "; nothing written\n";
        summary(0, " changed");
        return kFileFailure;
    }
    if (const auto failure = WriteChanges(*rom, changes)) {
        ReportWriteFailure(romPath, *failure, err);
        summary(failure->notRestored.size(), " changed");
        return kFileFailure;
    }
    try {
        rom->Close();
    } catch (const platform::PlatformError& error) {
        // The records are on the disk by now: the flush came first.
        err << About(romPath) << "the matches are written, but closing the file failed: " << error.what() << '\n';
        summary(changes.size(), " changed");
        return kFileFailure;
    }
    summary(changes.size(), " changed");
    return WroteOut(out, err) ? kDone : kFileFailure;
}

int Diff(platform::FileSystem& files, const DiffOptions& options, const Streams& streams)
{
    std::ostream& out = streams.out;
    std::ostream& err = streams.err;
    std::vector<MatchList> tables;
    for (const std::string& path : {options.originalPath, options.modifiedPath}) {
        const CommandRom rom = OpenRomFor(files, path, err);
        if (!rom.file) return rom.status;
        auto matches = ReadTables(rom, path, std::nullopt, err);
        if (!matches) return kFileFailure;
        tables.push_back(std::move(*matches));
    }
    const std::vector<Change> changes = ChangesBetween(tables[0], tables[1]);
    if (!options.format) {
        WriteDiffBlocks(changes, out);
    } else if (*options.format == Format::Json) {
        WriteDiffJson(changes, out);
    } else {
        WriteDiffCsv(changes, out);
    }
    if (!WroteOut(out, err)) return kFileFailure;
    return changes.empty() ? kDone : kTablesDiffer;
}

int Patch(platform::FileSystem& files, const PatchOptions& options, const Streams& streams)
{
    const std::string& originalPath = options.originalPath;
    const std::string& modifiedPath = options.modifiedPath;
    const std::string& patchPath = options.outputPath;
    std::ostream& out = streams.out;
    std::ostream& err = streams.err;
    const CommandRom original = OpenRomFor(files, originalPath, err);
    if (!original.file) return original.status;
    const auto image = ReadImage(original, originalPath, err);
    if (!image) return kFileFailure;
    const CommandRom modified = OpenRomFor(files, modifiedPath, err);
    if (!modified.file) return modified.status;
    const auto modifiedMatches = ReadTables(modified, modifiedPath, std::nullopt, err);
    if (!modifiedMatches) return kFileFailure;
    const std::vector<Change> changes = ChangesBetween(MatchesIn(*image), *modifiedMatches);
    const PatchFormat format = options.format.value_or(PatchFormatOfName(patchPath));
    const int written =
        WriteOutput(files, patchPath, TablePatch(format, *image, changes),
                    {{original.file->Identity(), originalPath}, {modified.file->Identity(), modifiedPath}}, out, err);
    if (written == kDone && changes.empty()) {
        err << "vorl-tables: the tables of " << platform::PrintableText(originalPath) << " and "
            << platform::PrintableText(modifiedPath) << " are the same; the patch changes nothing\n";
    }
    return written;
}

}  // namespace tables
