#include "tables/commands.h"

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

    const auto current = ReadTables(files, romPath, std::nullopt, err);
    if (!current) return kFileFailure;
    const std::vector<Change> changes = PlanChanges(checked.rows, *current);
    for (const Change& change : changes) out << ChangeText(change) << '\n';
    if (!dryRun && !changes.empty()) {
        if (const auto failure = WriteChanges(files, romPath, changes)) {
            err << kProgram << romPath << ": cannot write " << LayoutOf(failure->failed.before.table).name << " match "
                << failure->failed.before.number << ": " << failure->reason << '\n';
            if (failure->notRestored.empty()) {
                err << kProgram << romPath << ": the matches written before it were put back; the ROM is as it was\n";
            } else {
                for (const Change& change : failure->notRestored) {
                    err << kProgram << romPath << ": not put back, holds the imported record: " << ChangeText(change)
                        << '\n';
                }
            }
            return kFileFailure;
        }
    }
    out << changes.size() << " of " << checked.rows.size() << (checked.rows.size() == 1 ? " match" : " matches")
        << (dryRun ? " would change; nothing written (dry run)" : " changed") << '\n';
    return kDone;
}

}  // namespace tables
