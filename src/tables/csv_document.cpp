#include <algorithm>
#include <array>
#include <optional>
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

// Excel may write a first line "sep=," that names the separator and is no row; LibreOffice
// saves that line again quoted ("sep=;" in quotes), as the one field of a record.
CsvBody BodyOf(std::string_view text)
{
    const std::size_t lineEnd = text.find_first_of("\r\n");
    std::string_view first = text.substr(0, lineEnd);
    if (first.size() == kSeparatorLine.size() + 3 && first.front() == '"' && first.back() == '"') {
        first = first.substr(1, first.size() - 2);
    }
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

// Turns each record after the header into a row of the header's columns.
class CsvRows {
public:
    CsvRows(const LineIndex& lines, InputSink& sink) : lines_(lines), sink_(sink) {}

    void Take(const CsvRecord& record)
    {
        if (!headerRead_) return TakeHeader(record);
        if (IsBlank(record)) return;
        if (record.fields.size() != columns_.size()) {
            sink_.TakeProblem({lines_.PositionOf(record.at), std::to_string(record.fields.size()) +
                                                                 " fields, but the header has " +
                                                                 std::to_string(columns_.size())});
            return;
        }
        row_.at = record.at;
        for (std::size_t f = 0; f < columns_.size(); ++f) {
            if (!columns_[f]) continue;
            InputValue& value = *row_.values[*columns_[f]];
            value.text = record.fields[f].text;
            value.at = record.fields[f].at;
        }
        sink_.TakeRow(row_);
    }

    bool HeaderRead() const { return headerRead_; }

private:
    void TakeHeader(const CsvRecord& header)
    {
        headerRead_ = true;
        std::array<bool, kColumns.size()> seen{};
        for (const CsvField& field : header.fields) {
            std::optional<std::size_t> column = ColumnNamed(field.text);
            if (!column) {
                sink_.TakeIgnoredColumn(field.text, lines_.PositionOf(field.at));
            } else if (seen[*column]) {
                sink_.TakeProblem(
                    {lines_.PositionOf(field.at), "column " + Echoed(kColumns[*column]) + " appears twice"});
                column.reset();
            } else {
                seen[*column] = true;
                // Every row has the header's columns; each of its values is a CSV field.
                row_.values[*column].emplace();
            }
            columns_.push_back(column);
        }
        if (const auto missing = MissingColumns(seen); !missing.empty()) {
            sink_.TakeProblem({lines_.PositionOf(header.at), MissingColumnsMessage(missing, "column")});
        }
    }

    const LineIndex& lines_;
    InputSink& sink_;
    bool headerRead_ = false;
    // The column of each field by its place in the header; none for a field that names none.
    std::vector<std::optional<std::size_t>> columns_;
    // Reused from row to row: only the fields' texts and places change.
    InputRow row_;
};

}  // namespace

void ReadCsvDocument(std::string_view text, const LineIndex& lines, InputSink& sink)
{
    const CsvBody body = BodyOf(text);
    CsvRows rows(lines, sink);
    const std::optional<Problem> problem =
        ReadCsv(text, lines, body.separator, body.start, [&rows](const CsvRecord& record) { rows.Take(record); });
    if (!rows.HeaderRead() && !problem) sink.TakeProblem({{}, "no header row: the first row names the columns"});
    if (problem) sink.TakeProblem(*problem);
}

}  // namespace tables
