#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tables/csv_reader.h"
#include "tables/input_readers.h"
#include "tables/table_columns.h"

namespace tables {
namespace {

constexpr std::string_view kSeparatorLine = "sep=";

// Where the records begin, after the separator line where there is one, and the separator
// of their fields.
struct CsvBody {
    std::size_t start;
    char separator;
};

// Spreadsheets separate fields by semicolons or tabs in many locales; the header, whose
// names hold none of them, shows which one a file uses.
char SeparatorOfHeader(std::string_view text)
{
    const std::string_view header = text.substr(0, text.find_first_of("\r\n"));
    char separator = ',';
    for (const char candidate : {';', '\t'}) {
        if (std::count(header.begin(), header.end(), candidate) > std::count(header.begin(), header.end(), separator)) {
            separator = candidate;
        }
    }
    return separator;
}

// Excel may write a first line "sep=," that names the separator and is no row.
CsvBody BodyOf(std::string_view text)
{
    const std::size_t lineEnd = text.find_first_of("\r\n");
    const std::string_view first = text.substr(0, lineEnd);
    if (!first.starts_with(kSeparatorLine) || first.size() != kSeparatorLine.size() + 1) {
        return {0, SeparatorOfHeader(text)};
    }
    // The reader skips the line end, as it does between records.
    return {lineEnd == std::string_view::npos ? text.size() : lineEnd, first.back()};
}

// A row of empty fields is what a spreadsheet writes for a line left blank.
bool IsBlank(const CsvRecord& record)
{
    return std::all_of(record.fields.begin(), record.fields.end(), [](const CsvField& f) { return f.text.empty(); });
}

}  // namespace

InputDocument ReadCsvDocument(std::string_view text)
{
    InputDocument document;
    const CsvBody body = BodyOf(text);
    CsvText csv = ReadCsv(text, body.separator, body.start);
    if (csv.records.empty()) {
        if (csv.problem) {
            document.problems.push_back(*csv.problem);
        } else {
            document.problems.push_back({{}, "no header row: the first row names the columns"});
        }
        return document;
    }

    const CsvRecord& header = csv.records.front();
    // The column of each field by its place in the header; empty for a field that names none.
    std::vector<std::string> columns;
    std::map<std::string, int> seen;
    for (const CsvField& field : header.fields) {
        std::string column = ColumnNamed(field.text);
        if (column.empty()) {
            document.problems.push_back({field.position, "unknown column " + Echoed(field.text)});
        } else if (!seen.emplace(column, 0).second) {
            document.problems.push_back({field.position, "column " + Echoed(column) + " appears twice"});
            column.clear();
        }
        columns.push_back(column);
    }
    if (const auto missing = MissingColumns(seen); !missing.empty()) {
        document.problems.push_back({header.position, MissingColumnsMessage(missing, "column")});
    }

    for (std::size_t r = 1; r < csv.records.size(); ++r) {
        const CsvRecord& record = csv.records[r];
        if (IsBlank(record)) continue;
        if (record.fields.size() != columns.size()) {
            document.problems.push_back({record.position, std::to_string(record.fields.size()) +
                                                              " fields, but the header has " +
                                                              std::to_string(columns.size())});
            continue;
        }
        InputRow row{record.position, {}};
        for (std::size_t f = 0; f < columns.size(); ++f) {
            if (columns[f].empty()) continue;
            row.values.emplace(columns[f], InputValue{record.fields[f].text, true, true, record.fields[f].position});
        }
        document.rows.push_back(std::move(row));
    }
    if (csv.problem) document.problems.push_back(*csv.problem);
    return document;
}

}  // namespace tables
