#include "tables/commands.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string_view>

#include "platform/platform_error.h"
#include "platform/replacing_file.h"
#include "tables/checked_output.h"
#include "tables/import_plan.h"
#include "tables/import_report.h"
#include "tables/input_readers.h"
#include "tables/letter_case.h"
#include "tables/match_rows.h"
#include "tables/match_table.h"
#include "tables/table_writers.h"

namespace tables {
namespace {

using platform::FileAccess;

constexpr const char* kProgram = "vorl-tables: ";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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
        err << kProgram << romPath << ": standard output is the ROM itself; send it elsewhere\n";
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
        err << kProgram << romPath << ": " << error.what() << '\n';
        return {std::nullopt, kFileFailure};
    }
}

std::optional<MatchList> ReadTables(const CommandRom& rom, const std::string& romPath, std::optional<int> chapter,
                                    std::ostream& err)
{
    try {
        return ReadMatchTables(*rom.file, chapter);
    } catch (const platform::PlatformError& error) {
        err << kProgram << romPath << ": " << error.what() << '\n';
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
    err << kProgram << "standard output: cannot write" << (reason.empty() ? "" : ": " + reason) << '\n';
    return false;
}

bool IsStandardStream(const std::string& path) { return path == kStandardStream; }

// Paths come as UTF-8. A narrow std::string means the ANSI code page to Windows' C++ library,
// which cannot spell every name; char8_t text means UTF-8 everywhere.
std::filesystem::path PathOf(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::optional<std::string> ReadWholeText(const std::string& path, std::ostream& err)
{
    if (IsStandardStream(path)) {
        return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    }
    // A folder opens as a stream that reads as empty; say what it is instead.
    std::error_code ignored;
    if (std::filesystem::is_directory(PathOf(path), ignored)) {
        err << kProgram << path << ": cannot read: is a folder\n";
        return std::nullopt;
    }
    std::ifstream in(PathOf(path), std::ios::binary);
    if (!in) {
        err << kProgram << path << ": cannot read: " << std::strerror(errno) << '\n';
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Format FormatOfName(const std::string& path)
{
    const std::string lower = LowerAscii(path);
    return lower.ends_with(".json") ? Format::Json : Format::Csv;
}

}  // namespace

int Show(platform::FileSystem& files, const std::string& romPath, std::optional<int> chapter, std::ostream& out,
         std::ostream& err)
{
    const CommandRom rom = OpenRomFor(files, romPath, err);
    if (!rom.file) return rom.status;
    const auto matches = ReadTables(rom, romPath, chapter, err);
    if (!matches) return kFileFailure;
    WriteShowTable(*matches, out);
    return WroteOut(out, err) ? kDone : kFileFailure;
}

int Export(platform::FileSystem& files, const std::string& romPath, std::optional<int> chapter, Format format,
           const std::string& outputPath, std::ostream& out, std::ostream& err)
{
    const CommandRom rom = OpenRomFor(files, romPath, err);
    if (!rom.file) return rom.status;
    const auto matches = ReadTables(rom, romPath, chapter, err);
    if (!matches) return kFileFailure;
    std::ostringstream text;
    if (format == Format::Json) {
        WriteJson(*matches, text);
    } else {
        WriteCsv(*matches, text);
    }
    if (IsStandardStream(outputPath)) {
        out << text.str();
        return WroteOut(out, err) ? kDone : kFileFailure;
    }
    // The text goes into a new file beside the output, which takes its place only when all
    // of it is on the disk; the ROM is never opened for writing. A name that reaches the ROM
    // is refused both before and once more just before the new file takes that name, since
    // a link may be changed meanwhile.
    const platform::FileIdentity romIdentity = rom.file->Identity();
    const auto reachesRom = [&](const std::string& path) { return files.IdentityByPath(path) == romIdentity; };
    const auto refuse = [&] {
        err << kProgram << outputPath << ": is the ROM itself; name another output file\n";
        return kBadUsage;
    };
    try {
        if (reachesRom(outputPath)) return refuse();
        platform::ReplacingFile file(files, outputPath);
        file.Write(text.str());
        if (reachesRom(outputPath) || reachesRom(file.Target())) return refuse();
        file.Commit();
    } catch (const platform::PlatformError& error) {
        err << kProgram << outputPath << ": cannot write: " << error.what() << "; the file is as it was\n";
        return kFileFailure;
    }
    return kDone;
}

int Import(platform::FileSystem& files, const std::string& romPath, const std::string& inputPath,
           std::optional<Format> format, bool dryRun, std::ostream& out, std::ostream& err)
{
    if (const auto refused = RefuseStreamsOntoRomAt(files, romPath, err)) return *refused;
    const std::string shownName = IsStandardStream(inputPath) ? "<stdin>" : inputPath;
    std::optional<std::string> text = ReadWholeText(inputPath, err);
    if (!text) return kBadInput;
    // Spreadsheets may begin a UTF-8 file with a byte order mark, which no editor shows.
    if (text->starts_with(kByteOrderMark)) text->erase(0, kByteOrderMark.size());
    const InputDocument document =
        format.value_or(FormatOfName(inputPath)) == Format::Json ? ReadJsonDocument(*text) : ReadCsvDocument(*text);
    const CheckedRows checked = CheckRows(document);
    if (!checked.problems.empty()) {
        for (const Problem& problem : checked.problems) err << ProblemText(shownName, problem) << '\n';
        err << kProgram << shownName << ": " << checked.problems.size()
            << (checked.problems.size() == 1 ? " problem" : " problems") << "; nothing written\n";
        return kBadInput;
    }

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
        err << kProgram << romPath << ": " << error.what() << "; nothing written\n";
        return kFileFailure;
    }
    const std::vector<Change> changes = PlanChanges(checked.rows, current);
    for (const Change& change : changes) out << ChangeText(change) << '\n';
    const auto summary = [&](std::size_t changed, std::string_view ending) {
        out << changed << " of " << checked.rows.size() << (checked.rows.size() == 1 ? " match" : " matches") << ending
            << '\n';
    };
    if (dryRun || changes.empty()) {
        summary(changes.size(), dryRun ? " would change; nothing written (dry run)" : " changed");
        return WroteOut(out, err) ? kDone : kFileFailure;
    }
    // What is about to change must be seen before it does.
    if (!WroteOut(out, err)) {
        err << kProgram << romPath << ": nothing written\n";
        return kFileFailure;
    }
    if (notWritable) {
        err << kProgram << romPath << ": cannot write " << MatchName(changes.front().before) << ": "
            << notWritable->what() << "; nothing written\n";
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
        err << kProgram << romPath << ": the matches are written, but closing the file failed: " << error.what()
            << '\n';
        summary(changes.size(), " changed");
        return kFileFailure;
    }
    summary(changes.size(), " changed");
    return WroteOut(out, err) ? kDone : kFileFailure;
}

}  // namespace tables
