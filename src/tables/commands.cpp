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
#include "tables/import_plan.h"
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

std::optional<MatchList> ReadTables(platform::FileSystem& files, const std::string& romPath, std::optional<int> chapter,
                                    std::ostream& err)
{
    try {
        return ReadMatchTables(files, romPath, chapter);
    } catch (const platform::PlatformError& error) {
        err << kProgram << romPath << ": " << error.what() << '\n';
        return std::nullopt;
    }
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

bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    return std::filesystem::equivalent(PathOf(a), PathOf(b), error);
}

std::string MatchName(const Match& match)
{
    return std::string(LayoutOf(match.table).name) + " match " + std::to_string(match.number);
}

// Exactly what a failed import wrote and what it put back.
void ReportWriteFailure(const std::string& romPath, const WriteFailure& failure, std::ostream& err)
{
    if (failure.failed) {
        err << kProgram << romPath << ": cannot write " << MatchName(failure.failed->before) << ": " << failure.reason
            << '\n';
    } else {
        err << kProgram << romPath << ": cannot put the " << failure.written.size()
            << (failure.written.size() == 1 ? " written match" : " written matches")
            << " onto the disk: " << failure.reason << '\n';
    }
    if (failure.written.empty()) {
        err << kProgram << romPath << ": nothing was written; the ROM is as it was\n";
        return;
    }
    const auto same = [](const Change& a, const Change& b) {
        return a.before.table == b.before.table && a.before.number == b.before.number;
    };
    std::string restored;
    for (const Change& change : failure.written) {
        const auto isChange = [&](const Change& other) { return same(other, change); };
        if (std::any_of(failure.notRestored.begin(), failure.notRestored.end(), isChange)) continue;
        if (!restored.empty()) restored += ", ";
        restored += MatchName(change.before);
        if (failure.failed && same(*failure.failed, change)) restored += " (in part)";
    }
    if (!restored.empty()) err << kProgram << romPath << ": written and put back: " << restored << '\n';
    for (const Change& change : failure.notRestored) {
        err << kProgram << romPath << ": not put back, holds the imported record: " << ChangeText(change) << '\n';
    }
    if (failure.restoreNotFlushed) {
        err << kProgram << romPath << ": what was put back may not be on the disk: " << *failure.restoreNotFlushed
            << '\n';
    } else if (failure.notRestored.empty()) {
        err << kProgram << romPath << ": the ROM is as it was\n";
    }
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
    const auto matches = ReadTables(files, romPath, chapter, err);
    if (!matches) return kFileFailure;
    WriteShowTable(*matches, out);
    return kDone;
}

int Export(platform::FileSystem& files, const std::string& romPath, std::optional<int> chapter, Format format,
           const std::string& outputPath, std::ostream& out, std::ostream& err)
{
    const bool toStandardOutput = IsStandardStream(outputPath);
    // Writing the text over the ROM would destroy the very file it comes from.
    if (!toStandardOutput && SameFile(romPath, outputPath)) {
        err << kProgram << outputPath << ": is the ROM itself; name another output file\n";
        return kBadUsage;
    }
    const auto matches = ReadTables(files, romPath, chapter, err);
    if (!matches) return kFileFailure;
    std::ostringstream text;
    if (format == Format::Json) {
        WriteJson(*matches, text);
    } else {
        WriteCsv(*matches, text);
    }
    if (toStandardOutput) {
        out << text.str() << std::flush;
        return kDone;
    }
    std::ofstream file(PathOf(outputPath), std::ios::binary | std::ios::trunc);
    file << text.str();
    file.close();
    if (!file) {
        err << kProgram << outputPath << ": cannot write: " << std::strerror(errno) << '\n';
        return kFileFailure;
    }
    return kDone;
}

int Import(platform::FileSystem& files, const std::string& romPath, const std::string& inputPath,
           std::optional<Format> format, bool dryRun, std::ostream& out, std::ostream& err)
{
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
        return kDone;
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
    return kDone;
}

}  // namespace tables
