/*
 * Turns the loosely typed values of import rows into match records and gathers what is wrong with
 * them, each problem at its place in the text. TakeRow hands a row to the Checker, which writes
 * problems straight into the list in checked_ and returns a match only if it refused nothing.
 * TakeRow then keeps the match, or reports it when an earlier row already named it. Take sorts the
 * problems and moves everything out, so it ends the object's work.
 */
#include "tables/match_rows.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/number_text.h"
#include "tables/contender_text.h"
#include "tables/table_columns.h"
#include "tables/unsigned_text.h"

namespace tables {
namespace {

// ReadOddsValue narrows to one byte on the strength of this limit, and its message spells the
// number out, so the three change together.
constexpr int kLargestOdds = 255;

// A whole number written in decimal digits, at most `largest`. Data tools write "5.0" for a
// whole number once its column holds a gap, so a point and zeros after the digits are taken;
// so is a comma, the decimal mark of many locales ("5,0").
std::optional<int> WholeNumber(std::string_view text, int largest)
{
    // "5.0" is cut to "5" before the digits are read. "5." is refused for its empty fraction,
    // "5.5" for the digit that is not zero, and "5.0.0" because the second point is not a zero
    // either.
    if (const auto point = text.find_first_of(".,"); point != std::string_view::npos) {
        const std::string_view fraction = text.substr(point + 1);
        if (fraction.empty() || fraction.find_first_not_of('0') != std::string_view::npos) return std::nullopt;
        text = text.substr(0, point);
    }
    // The comparison is unsigned, so `largest` must not be negative: it would turn into a huge
    // limit.
    const auto value = UnsignedText<unsigned>(text, 10);
    if (!value || *value > static_cast<unsigned>(largest)) return std::nullopt;
    return static_cast<int>(*value);
}

// At most eight hexadecimal digits, as exported ("0x" first) or bare, as earlier exports
// wrote them.
std::optional<std::uint32_t> HexNumber(std::string_view text)
{
    // The prefix goes before the length is tested, so "0x" and eight digits pass. Leading zeros
    // count towards the eight, which are as many as 32 bits hold.
    if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
    if (text.size() > 8) return std::nullopt;
    return UnsignedText<std::uint32_t>(text, 16);
}

// A JSON value of the wrong kind as a message names it: a text in quotes, else as written.
std::string Shown(const InputValue& value)
{
    return value.isText ? Echoed(value.text) : platform::PrintableText(value.text, kLongestEchoed);
}

std::string MatchName(rom::TableId table, int number)
{
    return std::string(rom::LayoutOf(table).name) + " match " + std::to_string(number);
}

// Every table's name in quotes, as a message lists them: "Chapter 5" and "Chapter 2".
std::string QuotedTableNames()
{
    std::string names;
    for (std::size_t t = 0; t < rom::kTables.size(); ++t) {
        // The separator comes before every name but the first. With two names, t = 1 is already
        // the last, so " and " stands alone; commas appear from three names on.
        if (t > 0) names += t + 1 == rom::kTables.size() ? " and " : ", ";
        names += '"';
        names += rom::kTables[t].name;
        names += '"';
    }
    return names;
}

// A JSON text where a number belongs, such as "9", would read as a number in a CSV file,
// so the message says what is wrong with it rather than with its value.
std::optional<std::string> TextForNumberProblem(const InputValue& value, std::string_view column)
{
    // A value that is neither a text nor a number yields no problem here; the callers refuse it in
    // their own words.
    if (value.isNumber || !value.isText) return std::nullopt;
    return std::string(column) + ": a number is expected here, not the text " + Echoed(value.text);
}

// Positions in InputRow::values and kColumns, found at compile time. Entry k of the two arrays
// below belongs to entry k of the record's monsterIds and odds, so their order matters.
constexpr std::size_t kTableColumn = ColumnIndex("table");
constexpr std::size_t kMatchColumn = ColumnIndex("match");
constexpr std::array<std::size_t, rom::kContenderCount> kMonsterColumns = {
    ColumnIndex("monster1"), ColumnIndex("monster2"), ColumnIndex("monster3"), ColumnIndex("monster4")};
constexpr std::array<std::size_t, rom::kContenderCount> kOddsColumns = {ColumnIndex("odds1"), ColumnIndex("odds2"),
                                                                        ColumnIndex("odds3"), ColumnIndex("odds4")};

}  // namespace

// Checks one row at a time. It owns neither the line index nor the problem list, so both must
// outlive it.
class RowCheck::Checker {
public:
    Checker(const LineIndex& lines, std::vector<Problem>& problems) : lines_(lines), problems_(problems) {}

    // Goes on after a wrong value, so that one pass reports the problems of the whole row. Only
    // checks that depend on an earlier answer are skipped: the match number needs the table for
    // its range, and the offset needs both.
    std::optional<MatchRow> Check(const InputRow& row)
    {
        ok_ = true;
        // The table and the number 0 are placeholders. CheckNumber also answers 0 for a refused
        // number, so 0 means "not known" and such a match is not returned.
        MatchRow match{rom::TableId::Chapter5, 0, {}};
        const std::optional<rom::TableId> table = CheckTable(Value(row, kTableColumn));
        if (table) match.table = *table;
        const InputValue* number = Value(row, kMatchColumn);
        if (table && number) match.number = CheckNumber(*number, *table);
        if (table && match.number > 0) CheckOffset(Value(row, ColumnIndex(kOffsetColumn)), *table, match.number);
        for (int k = 0; k < rom::kContenderCount; ++k) {
            if (const InputValue* monster = Value(row, kMonsterColumns[k])) {
                match.record.monsterIds[k] = CheckMonster(*monster, kColumns[kMonsterColumns[k]]);
            }
            if (const InputValue* odds = Value(row, kOddsColumns[k])) {
                match.record.odds[k] = CheckOdds(*odds, kColumns[kOddsColumns[k]]);
            }
        }
        if (!ok_ || !table || match.number == 0) return std::nullopt;
        return match;
    }

    // Where a problem at the byte offset `at` stands.
    TextPosition PositionOf(std::size_t at) const { return lines_.PositionOf(at); }

private:
    // Absent values were reported with the columns; they only keep the row from counting.
    const InputValue* Value(const InputRow& row, std::size_t column)
    {
        // The pointer leads into `row` and is good only as long as the row is.
        if (const std::optional<InputValue>& value = row.values[column]) return &*value;
        // The offset is the one column a row may lack and still count, since it only confirms what
        // table and number say.
        if (kColumns[column] != kOffsetColumn) ok_ = false;
        return nullptr;
    }

    // Adds the problem and clears ok_ together, so a row with a reported value cannot yield a
    // match.
    void Report(const InputValue& value, std::string message)
    {
        problems_.push_back({lines_.PositionOf(value.at), std::move(message)});
        ok_ = false;
    }

    std::optional<rom::TableId> CheckTable(const InputValue* value)
    {
        if (!value) return std::nullopt;
        const auto table = value->isText ? TableNamed(value->text) : std::nullopt;
        if (!table) Report(*value, "unknown table " + Shown(*value) + "; the tables are " + QuotedTableNames());
        return table;
    }

    bool RefuseTextForNumber(const InputValue& value, std::string_view column)
    {
        std::optional<std::string> problem = TextForNumberProblem(value, column);
        if (problem) Report(value, std::move(*problem));
        return problem.has_value();
    }

    int CheckNumber(const InputValue& value, rom::TableId table)
    {
        if (RefuseTextForNumber(value, "match")) return 0;
        const int count = rom::LayoutOf(table).recordCount;
        // WholeNumber bounds the number above by the table's record count; a 0 gets past it and is
        // refused by the test below.
        const auto number = value.isNumber ? WholeNumber(value.text, count) : std::nullopt;
        if (number && *number >= 1) return *number;
        Report(value, "unknown match number " + Shown(value) + "; " + std::string(rom::LayoutOf(table).name) +
                          " has matches 1 to " + std::to_string(count));
        return 0;
    }

    void CheckOffset(const InputValue* value, rom::TableId table, int number)
    {
        // An offset that is absent or left empty is not checked at all.
        if (!value || (value->isText && value->text.empty())) return;
        const auto expected = static_cast<std::uint32_t>(rom::OffsetOf(table, number));
        // An unreadable offset, or one that is not a text, stays empty here. An empty optional
        // never equals `expected`, so it gets the same message as a wrong offset.
        const auto offset = value->isText ? HexNumber(value->text) : std::nullopt;
        if (offset == expected) return;
        Report(*value, "offset " + Shown(*value) + " does not agree with " + MatchName(table, number) +
                           ", which is at " + platform::HexText(expected));
    }

    // The 0 returned after a report is only a filler: the report has cleared ok_, so the record is
    // dropped.
    std::uint8_t CheckMonster(const InputValue& value, std::string_view column)
    {
        if (!value.isText) {
            Report(value, std::string(column) +
                              " must be a text: a monster's name, \"#\" and two hexadecimal digits, or empty for "
                              "none; not " +
                              Shown(value));
            return 0;
        }
        const ContenderLookup lookup = LookUpContender(value.text);
        // Tests whether an id was found, not its value, so an id of 0 is accepted.
        if (lookup.id) return *lookup.id;
        std::string message = "unknown monster " + Echoed(value.text);
        for (std::size_t k = 0; k < lookup.closestNames.size(); ++k) {
            message += (k == 0 ? "; closest: " : ", ") + Echoed(lookup.closestNames[k]);
        }
        Report(value, message);
        return 0;
    }

    std::uint8_t CheckOdds(const InputValue& value, std::string_view column)
    {
        // The rule and its wording live in ReadOddsValue, so a single value and a row's value are
        // judged alike; only the placing is done here.
        OddsValue read = ReadOddsValue(value, column);
        if (read.odds) return *read.odds;
        Report(value, std::move(read.problem));
        return 0;
    }

    const LineIndex& lines_;
    std::vector<Problem>& problems_;
    bool ok_ = true;
};

// Fills either `odds` or `problem`, so a caller may test `odds` alone. "255.0" gives 255, while
// 256 exceeds the limit and gives the message.
OddsValue ReadOddsValue(const InputValue& value, std::string_view column)
{
    if (std::optional<std::string> problem = TextForNumberProblem(value, column)) return {std::nullopt, *problem};
    const auto odds = value.isNumber ? WholeNumber(value.text, kLargestOdds) : std::nullopt;
    if (odds) return {static_cast<std::uint8_t>(*odds), {}};
    return {std::nullopt, std::string(column) + " must be a whole number from 0 to 255, not " + Shown(value)};
}

// The Checker keeps a reference into checked_, which is declared before checker_ and so is built
// first and destroyed last.
RowCheck::RowCheck(const LineIndex& lines) : checker_(std::make_unique<Checker>(lines, checked_.problems)) {}

// Defined here because destroying the unique_ptr needs the whole Checker, which the header only
// declares.
RowCheck::~RowCheck() = default;

// A row with a problem returns before it is noted in seen_, so a later correct row for the same
// match is not called a duplicate.
void RowCheck::TakeRow(const InputRow& row)
{
    std::optional<MatchRow> match = checker_->Check(row);
    if (!match) return;
    // An emplace on a key already present changes nothing, so a third row for a match is still
    // compared with the first one's line.
    const auto [first, isNew] = seen_.emplace(std::pair(match->table, match->number), row.at);
    if (!isNew) {
        checked_.problems.push_back({checker_->PositionOf(row.at),
                                     "duplicate row: " + MatchName(match->table, match->number) + " is also on line " +
                                         std::to_string(checker_->PositionOf(first->second).line)});
        return;
    }
    checked_.rows.push_back(*match);
}

void RowCheck::TakeProblem(Problem problem) { checked_.problems.push_back(std::move(problem)); }

void RowCheck::TakeIgnoredColumn(std::string_view name, TextPosition position) { checked_.ignored.Add(name, position); }

CheckedRows RowCheck::Take()
{
    // Values are checked in a fixed order that need not be the file's column order, and the
    // reader's problems come in between, so the list is not yet in file order. The stable sort
    // keeps problems at the same position in the order they arrived.
    std::stable_sort(checked_.problems.begin(), checked_.problems.end(),
                     [](const Problem& a, const Problem& b) { return a.position < b.position; });
    return std::move(checked_);
}

}  // namespace tables
