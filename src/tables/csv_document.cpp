#include <map>
#include <string>
#include <vector>

#include "tables/csv_reader.h"
#include "tables/input_readers.h"
#include "tables/table_columns.h"

namespace tables {

InputDocument ReadCsvDocument(std::string_view text)
{
    InputDocument document;
    CsvText csv = ReadCsv(text);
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
            document.problems.push_back({field.position, "unknown column \"" + field.text + "\""});
        } else if (!seen.emplace(column, 0).second) {
            document.problems.push_back({field.position, "column \"" + column + "\" appears twice"});
            column.clear();
        }
        columns.push_back(column);
    }
    if (const auto missing = MissingColumns(seen); !missing.empty()) {
        document.problems.push_back({header.position, MissingColumnsMessage(missing)});
    }

    for (std::size_t r = 1; r < csv.records.size(); ++r) {
        const CsvRecord& record = csv.records[r];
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
