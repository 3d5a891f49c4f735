// The import reader on fuzzed files, CSV or JSON as the first byte says ('j' for JSON, else
// CSV; the rest is the file). CSV is split as well by a plain model of RFC 4180 written
// here, and both must agree on every field, its position and the first malformed quote.
// For JSON, the parser's own verdict decides whether there is a syntax problem, and every
// value must be found where its position points. In both, every problem lies inside the
// text, the problems come in file order, and a file without problems writes back, through
// the tool's own writer, to the very same matches.
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz_rules.h"
#include "tables/csv_reader.h"
#include "tables/input_readers.h"
#include "tables/line_index.h"
#include "tables/match_rows.h"
#include "tables/table_writers.h"

namespace {

using tables::TextPosition;

// Line starts of `text`: a line ends at LF, CRLF or a lone CR.
std::vector<std::size_t> LineStarts(std::string_view text)
{
    std::vector<std::size_t> starts{0};
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n' || (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n'))) {
            starts.push_back(at + 1);
        }
    }
    return starts;
}

// A column counts characters: every byte but those that continue a UTF-8 character.
bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

TextPosition PositionAt(std::string_view text, const std::vector<std::size_t>& starts, std::size_t offset)
{
    std::size_t line = 0;
    while (line + 1 < starts.size() && starts[line + 1] <= offset) ++line;
    int column = 1;
    for (std::size_t at = starts[line]; at < offset; ++at) column += StartsCharacter(text[at]) ? 1 : 0;
    return {static_cast<int>(line + 1), column};
}

// The byte offset of a position that lies inside the text or just past a line's end.
std::optional<std::size_t> OffsetOf(std::string_view text, const std::vector<std::size_t>& starts, TextPosition at)
{
    if (at.line < 1 || at.line > static_cast<int>(starts.size()) || at.column < 1) return std::nullopt;
    const std::size_t start = starts[at.line - 1];
    std::size_t end = at.line < static_cast<int>(starts.size()) ? starts[at.line] : text.size();
    while (end > start && (text[end - 1] == '\n' || text[end - 1] == '\r')) --end;
    std::size_t offset = start;
    for (int characters = 1; characters < at.column; ++offset) {
        if (offset >= end) return std::nullopt;
        characters += StartsCharacter(text[offset]) ? 1 : 0;
    }
    // The character before ends where the next one starts.
    while (offset < end && !StartsCharacter(text[offset])) ++offset;
    return offset;
}

struct ModelCsv {
    std::vector<std::vector<std::pair<std::string, std::size_t>>> records;  // field text, start offset
    std::optional<std::size_t> problemAt;
};

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// RFC 4180 as it reads: fields split by commas, records by line ends, a field in quotes may
// hold anything and doubles its quotes; blank lines between records are skipped.
ModelCsv SplitCsv(std::string_view text)
{
    ModelCsv model;
    std::size_t at = 0;
    while (true) {
        while (at < text.size() && IsLineEnd(text[at])) ++at;
        if (at == text.size()) return model;
        std::vector<std::pair<std::string, std::size_t>> record;
        while (true) {
            const std::size_t start = at;
            std::string field;
            if (at < text.size() && text[at] == '"') {
                ++at;
                while (true) {
                    if (at == text.size()) {
                        model.problemAt = start;
                        return model;
                    }
                    if (text[at] == '"' && at + 1 < text.size() && text[at + 1] == '"') {
                        field += '"';
                        at += 2;
                    } else if (text[at] == '"') {
                        ++at;
                        break;
                    } else {
                        field += text[at++];
                    }
                }
                if (at < text.size() && text[at] != ',' && !IsLineEnd(text[at])) {
                    model.problemAt = at;
                    return model;
                }
            } else {
                while (at < text.size() && text[at] != ',' && !IsLineEnd(text[at])) {
                    if (text[at] == '"') {
                        model.problemAt = at;
                        return model;
                    }
                    field += text[at++];
                }
            }
            record.emplace_back(field, start);
            if (at < text.size() && text[at] == ',') {
                ++at;
                continue;
            }
            break;
        }
        model.records.push_back(record);
    }
}

void CheckCsvAgainstModel(std::string_view text, const std::vector<std::size_t>& starts)
{
    std::vector<tables::CsvRecord> records;
    const tables::LineIndex lines(text);
    const std::optional<tables::Problem> problem = tables::ReadCsv(
        text, lines, ',', 0, [&records](const tables::CsvRecord& record) { records.push_back(record); });
    const ModelCsv model = SplitCsv(text);
    fuzz::Require(records.size() == model.records.size(), "the same records as RFC 4180 gives");
    for (std::size_t r = 0; r < model.records.size(); ++r) {
        const auto& fields = records[r].fields;
        fuzz::Require(fields.size() == model.records[r].size(), "the same fields in each record");
        for (std::size_t f = 0; f < fields.size(); ++f) {
            fuzz::Require(fields[f].text == model.records[r][f].first, "each field's text as RFC 4180 reads it");
            fuzz::Require(fields[f].at == model.records[r][f].second, "each field placed at its first character");
        }
        fuzz::Require(records[r].at == fields.front().at, "a record placed at its first field");
    }
    fuzz::Require(problem.has_value() == model.problemAt.has_value(),
                  "a malformed quote found exactly when there is one");
    if (model.problemAt) {
        fuzz::Require(problem->position == PositionAt(text, starts, *model.problemAt),
                      "a malformed quote placed where the rule breaks");
    }
}

// Keeps every row and problem a reader hands on, and checks each row as an import does.
class Collected final : public tables::InputSink {
public:
    explicit Collected(const tables::LineIndex& lines) : check(lines) {}

    void TakeRow(const tables::InputRow& row) override
    {
        rows.push_back(row);
        check.TakeRow(row);
    }
    void TakeProblem(tables::Problem problem) override
    {
        problems.push_back(problem);
        check.TakeProblem(std::move(problem));
    }
    void TakeIgnoredColumn(std::string_view name, tables::TextPosition position) override
    {
        check.TakeIgnoredColumn(name, position);
    }

    std::vector<tables::InputRow> rows;
    std::vector<tables::Problem> problems;
    tables::RowCheck check;
};

// What an import takes from `text`: the readers' rows and problems, and the rows checked.
struct Read {
    std::vector<tables::InputRow> rows;
    std::vector<tables::Problem> problems;
    tables::CheckedRows checked;
};

Read ReadText(std::string_view text, bool json)
{
    const tables::LineIndex lines(text);
    Collected collected(lines);
    if (json) {
        tables::ReadJsonDocument(text, lines, collected);
    } else {
        tables::ReadCsvDocument(text, lines, collected);
    }
    return {std::move(collected.rows), std::move(collected.problems), collected.check.Take()};
}

// Takes the first value of a text and stops, to read the string that begins at a position.
class FirstString : public nlohmann::json_sax<nlohmann::json> {
public:
    std::optional<std::string> found;

    bool null() override { return false; }
    bool boolean(bool) override { return false; }
    bool number_integer(number_integer_t) override { return false; }
    bool number_unsigned(number_unsigned_t) override { return false; }
    bool number_float(number_float_t, const string_t&) override { return false; }
    bool string(string_t& value) override
    {
        found = value;
        return false;
    }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return false; }
    bool key(string_t&) override { return false; }
    bool end_object() override { return false; }
    bool start_array(std::size_t) override { return false; }
    bool end_array() override { return false; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

void CheckJsonPlaces(std::string_view text, const std::vector<std::size_t>& starts, const Read& document)
{
    bool syntaxProblem = false;
    for (const auto& problem : document.problems) syntaxProblem = syntaxProblem || problem.message.starts_with("JSON ");
    // The parser takes a NUL for the end of the text: the reading must stop there and say so,
    // unless a syntax error came before it, which is then the last problem.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        if (syntaxProblem) {
            fuzz::Require(document.problems.back().message.starts_with("JSON "),
                          "a syntax error before a NUL the last problem");
        } else {
            fuzz::Require(!document.problems.empty() &&
                              document.problems.back().position == PositionAt(text, starts, nul) &&
                              document.problems.back().message.find("NUL") != std::string::npos,
                          "a NUL reported at its place");
        }
    } else {
        fuzz::Require(syntaxProblem == !nlohmann::json::accept(text),
                      "a syntax problem exactly when the text is not JSON");
    }

    for (const auto& row : document.rows) {
        fuzz::Require(row.at < text.size() && text[row.at] == '{', "a match placed at its opening brace");
        for (const auto& column : row.values) {
            if (!column) continue;
            const tables::InputValue& value = *column;
            const std::size_t at = value.at;
            fuzz::Require(at < text.size(), "a value placed inside the text");
            const char first = text[at];
            if (value.isText) {
                fuzz::Require(first == '"', "a text placed at its opening quote");
                FirstString string;
                nlohmann::json::sax_parse(text.substr(at), &string, nlohmann::json::input_format_t::json, false);
                fuzz::Require(string.found == value.text, "the text found at its place is the value");
            } else if (value.isNumber) {
                fuzz::Require(first == '-' || (first >= '0' && first <= '9'), "a number placed at its first character");
            } else {
                fuzz::Require(first == 'n' || first == 't' || first == 'f' || first == '[' || first == '{',
                              "any other value placed at its first character");
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const bool json = size > 0 && data[0] == 'j';
    const std::string_view text =
        size == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::vector<std::size_t> starts = LineStarts(text);

    const Read document = ReadText(text, json);
    if (json) {
        CheckJsonPlaces(text, starts, document);
    } else {
        CheckCsvAgainstModel(text, starts);
    }

    const tables::CheckedRows& checked = document.checked;
    for (std::size_t k = 0; k < checked.problems.size(); ++k) {
        fuzz::Require(OffsetOf(text, starts, checked.problems[k].position).has_value(),
                      "every problem lies in the text");
        fuzz::Require(k == 0 || !(checked.problems[k].position < checked.problems[k - 1].position),
                      "problems come in file order");
    }
    if (!checked.problems.empty()) return 0;

    // What was read writes back to the same matches.
    tables::MatchList matches;
    for (const auto& row : checked.rows) matches.push_back({row.table, row.number, row.record});
    std::ostringstream written;
    if (json) {
        tables::WriteJson(matches, written);
    } else {
        tables::WriteCsv(matches, written);
    }
    const std::string again = written.str();
    const tables::CheckedRows reread = ReadText(again, json).checked;
    fuzz::Require(reread.problems.empty(), "what the writer writes reads back without problems");
    fuzz::Require(reread.rows.size() == checked.rows.size(), "every match is written back");
    for (std::size_t k = 0; k < reread.rows.size(); ++k) {
        const auto& a = reread.rows[k];
        const auto& b = checked.rows[k];
        fuzz::Require(a.table == b.table && a.number == b.number && a.record == b.record,
                      "each match reads back the same");
    }
    return 0;
}
