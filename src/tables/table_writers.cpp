/*
 * Turns a list of matches into an aligned terminal table, CSV or JSON. All three take the table
 * name from the ROM layout, compute the offset from table and match number, and get monster names
 * from ContenderText. The terminal table is gathered whole before any of it is written, because
 * column widths depend on every row; CSV and JSON go out match by match.
 */
#include "tables/table_writers.h"

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/number_text.h"
#include "tables/contender_text.h"
#include "tables/table_columns.h"

namespace tables {
namespace {

std::string OffsetText(const Match& match)
{
    return platform::HexText(static_cast<std::uint64_t>(rom::OffsetOf(match.table, match.number)));
}

}  // namespace

std::string OffsetField(rom::TableId table, int number)
{
    return "0x" + platform::HexText(static_cast<std::uint64_t>(rom::OffsetOf(table, number)));
}

std::string CsvField(const std::string& text)
{
    // A quote inside a quoted field is doubled: a"b becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

void WriteShowTable(const MatchList& matches, ShowForm form, std::ostream& out)
{
    constexpr const char* kNone = "(none)";
    // With four contenders this is 4 on one line, or 2 on each of two lines.
    const int perLine = form == ShowForm::OneLine ? rom::kContenderCount : rom::kContenderCount / 2;
    std::vector<std::string> heading = {"Table", "Match", "Offset"};
    for (int k = 0; k < perLine; ++k) {
        // On two lines a column serves two contenders, so the headings read "Contender 1 / 3" and
        // "Contender 2 / 4".
        heading.push_back(form == ShowForm::OneLine
                              ? "Contender " + std::to_string(k + 1)
                              : "Contender " + std::to_string(k + 1) + " / " + std::to_string(k + 1 + perLine));
        heading.push_back("Odds");
    }
    std::vector<std::vector<std::string>> rows = {heading};
    for (const Match& match : matches) {
        std::vector<std::string> row = {std::string(rom::LayoutOf(match.table).name), std::to_string(match.number),
                                        OffsetText(match)};
        for (int k = 0; k < rom::kContenderCount; ++k) {
            // At k = 2 the two-line form stores the first line and starts the second with three
            // blank cells, which keep its contenders under the right headings. With perLine 4 this
            // never holds.
            if (k > 0 && k % perLine == 0) {
                rows.push_back(row);
                row = {"", "", ""};
            }
            const std::string name = ContenderText(match.record.monsterIds[k]);
            row.push_back(name.empty() ? kNone : name);
            row.push_back(std::to_string(match.record.odds[k]));
        }
        rows.push_back(row);
    }
    // Every row has as many cells as the heading, which is itself the first row, so the index
    // stays in range and headings count towards the widths.
    std::vector<std::size_t> widths(heading.size(), 0);
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
    }
    // Numbers to the right, as a table of figures reads; names and the offset to the left.
    const auto isNumberColumn = [](std::size_t c) { return c == 1 || (c > 3 && c % 2 == 0); };
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) line += "  ";
            const std::string pad(widths[c] - row[c].size(), ' ');
            // Match number and odds are padded in front, the other columns behind.
            line += isNumberColumn(c) ? pad + row[c] : row[c] + (c + 1 < row.size() ? pad : "");
        }
        out << line << '\n';
    }
}

void WriteCsv(const MatchList& matches, std::ostream& out)
{
    for (std::size_t c = 0; c < kColumns.size(); ++c) out << (c > 0 ? "," : "") << kColumns[c];
    out << "\r\n";
    for (const Match& match : matches) {
        out << CsvField(std::string(rom::LayoutOf(match.table).name)) << ',' << match.number << ','
            << OffsetField(match.table, match.number);
        for (int k = 0; k < rom::kContenderCount; ++k) {
            // No monster stays an empty field here, not "(none)". The cast makes odds print as
            // digits, where a character type holding 65 would print as A.
            out << ',' << CsvField(ContenderText(match.record.monsterIds[k])) << ','
                << static_cast<int>(match.record.odds[k]);
        }
        out << "\r\n";
    }
}

void WriteJson(const MatchList& matches, std::ostream& out)
{
    out << '[';
    for (std::size_t m = 0; m < matches.size(); ++m) {
        const Match& match = matches[m];
        // The ordered type keeps keys as inserted, in the order of kColumns; plain nlohmann::json
        // would sort them by name.
        nlohmann::ordered_json object;
        object["table"] = std::string(rom::LayoutOf(match.table).name);
        object["match"] = match.number;
        object["offset"] = OffsetField(match.table, match.number);
        for (int k = 0; k < rom::kContenderCount; ++k) {
            object[MonsterColumn(k)] = ContenderText(match.record.monsterIds[k]);
            object[OddsColumn(k)] = match.record.odds[k];
        }
        // The comma goes before each object but the first, so none trails the last one.
        out << (m > 0 ? ",\n  " : "\n  ") << object.dump();
    }
    // An empty list gives "[]" on one line.
    out << (matches.empty() ? "]\n" : "\n]\n");
}

}  // namespace tables
