#include "tables/import_command.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <sstream>

#include "platform/held_interruptions.h"
#include "platform/letter_case.h"
#include "platform/platform_error.h"
#include "platform/printable_text.h"
#include "tables/checked_input.h"
#include "tables/command_rom.h"
#include "tables/import_plan.h"
#include "tables/import_report.h"
#include "tables/input_text.h"
#include "tables/message_start.h"
#include "tables/output_guards.h"
#include "tables/rom_image.h"

namespace tables {
namespace {

using platform::FileAccess;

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
        err << TooLargeText(shown) << '\n';
        return std::nullopt;
    }
    if (in.bad()) {
        const std::string failure = ReadFailure(in);
        err << About(shown) << "cannot read" << (failure.empty() ? "" : ": " + failure) << '\n';
        return std::nullopt;
    }
    return text;
}

// The rows of the input file, each checked; std::nullopt once its problems are reported.
std::optional<std::vector<MatchRow>> CheckedInput(const std::string& inputPath, std::optional<Format> format,
                                                  std::istream& standardInput, std::ostream& err)
{
    const std::optional<std::string> text = ReadWholeText(inputPath, standardInput, err);
    if (!text) return std::nullopt;
    CheckedTable checked = CheckTableText(*text, format.value_or(FormatOfName(inputPath)),
                                          IsStandardStream(inputPath) ? "<stdin>" : inputPath);
    err << checked.notes << checked.problems;
    return std::move(checked.rows);
}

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
    CommandRom rom = OpenRomFor(files, romPath, err, !options.anyImage);
    if (!rom.file) return rom.status;
    try {
        // Read under the readers' share of the writers' lock: never an import's records in part.
        rom.file->LockShared();
    } catch (const platform::PlatformError& error) {
        err << About(romPath) << error.what() << "; nothing written\n";
        return kFileFailure;
    }
    const auto image = ReadImage(rom, romPath, err);
    if (!image) return kFileFailure;
    const std::vector<Change> changes = PlanChanges(*rows, MatchesIn(*image));
    // Named as the refusal of an output onto them calls them.
    std::vector<InputFile> inputs = {{rom.file->Identity(), "the ROM"}};
    try {
        const auto identity = IsStandardStream(inputPath) ? files.IdentityOfStandard(platform::StandardStream::Input)
                                                          : files.IdentityByPath(inputPath);
        if (identity) {
            inputs.push_back(
                {*identity, IsStandardStream(inputPath) ? "the import's standard input" : "the import file"});
        }
    } catch (const platform::PlatformError&) {
        // Read a moment ago and gone now: nothing the patch could replace.
    }
    const PatchFormat format = options.patchFormat.value_or(PatchFormatOfName(patchPath));
    const int written = WriteOutput(files, patchPath, TablePatch(format, *image, changes), inputs, out, err);
    if (written != kDone) return written;
    // The patch may be standard output itself; what is said about it goes elsewhere then.
    std::ostream& report = IsStandardStream(patchPath) ? err : out;
    report << ChangeLines(changes);
    report << changes.size() << " of " << MatchCount(rows->size()) << " changed in "
           << (IsStandardStream(patchPath) ? "the patch" : platform::PrintableText(patchPath)) << "; "
           << platform::PrintableText(romPath) << " not written\n";
    return IsStandardStream(patchPath) || WroteOut(out, err) ? kDone : kFileFailure;
}

}  // namespace

Format FormatOfName(const std::string& path)
{
    const std::string lower = platform::LowerAscii(path);
    return lower.ends_with(".json") ? Format::Json : Format::Csv;
}

std::string MatchCount(std::size_t count) { return std::to_string(count) + (count == 1 ? " match" : " matches"); }

std::string TooLargeText(const std::string& shownName)
{
    return About(shownName) + "larger than " + std::to_string(kLargestInput / (1024 * 1024)) +
           " MiB, which no table file is; nothing written";
}

CheckedTable CheckTableText(std::string_view text, Format format, const std::string& shownName)
{
    const InputSyntax syntax = format == Format::Json ? InputSyntax::Json : InputSyntax::Csv;
    CheckedRows checked = CheckInputText(text, syntax);
    const std::string notes =
        checked.ignored.Empty()
            ? ""
            : ProblemText(shownName, checked.ignored.Note(syntax == InputSyntax::Json ? "key" : "column")) + '\n';
    if (checked.problems.empty()) return {std::move(checked.rows), "", notes};
    std::ostringstream problems;
    const std::size_t shown = std::min(checked.problems.size(), kMostProblemsShown);
    for (std::size_t k = 0; k < shown; ++k) problems << ProblemText(shownName, checked.problems[k]) << '\n';
    if (checked.problems.size() > shown) problems << "... and " << checked.problems.size() - shown << " more\n";
    problems << About(shownName) << checked.problems.size() << (checked.problems.size() == 1 ? " problem" : " problems")
             << "; nothing written\n";
    return {std::nullopt, problems.str(), notes};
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
        if (const auto refused = RefuseForeignImage(*rom, romPath, !dryRun && !options.anyImage, err)) {
            return *refused;
        }
        // A dry run only reads: the readers' share of the lock keeps writers out, not readers.
        if (dryRun) {
            rom->LockShared();
        } else {
            rom->Lock();
        }
        current = ReadMatchTables(*rom);
    } catch (const platform::PlatformError& error) {
        err << About(romPath) << error.what() << "; nothing written\n";
        return kFileFailure;
    }
    const std::vector<Change> changes = PlanChanges(*rows, current);
    out << ChangeLines(changes);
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
    // From the check of the file to the end of the flush, a Ctrl+C, a hang-up or a closed
    // pipe waits: every record is written, or none is.
    // The hold ends before any report on standard output, which may block on a full pipe,
    // where a Ctrl+C must still work; one that came meanwhile takes effect there.
    std::optional<platform::HeldInterruptions> held(std::in_place);
    try {
        if (const auto changed = ChangedSinceRead(*rom, current)) {
            err << About(romPath) << *changed << "; nothing written\n";
            return kFileFailure;
        }
    } catch (const platform::PlatformError& error) {
        err << About(romPath) << error.what() << "; nothing written\n";
        return kFileFailure;
    }
    if (const auto failure = WriteChanges(*rom, changes)) {
        ReportWriteFailure(romPath, *failure, err);
        held.reset();
        summary(failure->notRestored.size(), " changed");
        WroteOut(out, err);
        return kFileFailure;
    }
    const std::string written = About(romPath) + "the " + MatchCount(changes.size()) +
                                (changes.size() == 1 ? " changed is" : " changed are") + " written and flushed";
    int status = kDone;
    try {
        rom->Close();
    } catch (const platform::PlatformError& error) {
        // The records are on the disk by now: the flush came first.
        err << written << ", but closing the file failed: " << error.what() << '\n';
        status = kFileFailure;
    }
    if (held->Pending()) err << written << "; the import was interrupted after that\n";
    held.reset();
    summary(changes.size(), " changed");
    if (!WroteOut(out, err)) {
        err << written << "; only this report could not be written\n";
        status = kFileFailure;
    }
    return status;
}

}  // namespace tables
