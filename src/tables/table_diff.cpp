/*
 * Compares two lists of matches and writes the differing ones as readable blocks, CSV or JSON.
 * ChangesBetween produces the changes, each holding the whole match as it was and only the record
 * it became; all three writers take table, number and offset from the former. The writers keep the
 * order of the list they are given.
 */
#include "tables/table_diff.h"

#include <string>

#include <nlohmann/json.hpp>

#include "platform/number_text.h"
#include "tables/contender_text.h"
#include "tables/table_columns.h"
#include "tables/table_writers.h"

namespace tables {
namespace {

nlohmann::ordered_json RecordObject(const rom::CasinoRecord& record)
{
    // The ordered kind keeps keys as inserted, so each monster stays next to its odds instead of
    // being sorted by name.
    nlohmann::ordered_json object;
    for (int k = 0; k < rom::kContenderCount; ++k) {
        object[MonsterColumn(k)] = ContenderText(record.monsterIds[k]);
        object[OddsColumn(k)] = record.odds[k];
    }
    return object;
}

void WriteCsvRecord(const rom::CasinoRecord& record, std::ostream& out)
{
    for (int k = 0; k < rom::kContenderCount; ++k) {
        // Starts with a comma because it always follows other fields. Without the cast, a
        // byte-sized odds value would be written as a character.
        out << ',' << CsvField(ContenderText(record.monsterIds[k])) << ',' << static_cast<int>(record.odds[k]);
    }
}

}  // namespace

std::vector<Change> ChangesBetween(const MatchList& original, const MatchList& modified)
{
    std::vector<Change> changes;
    // Matches are paired by index alone, so both lists must cover the same tables in the same
    // order. Entries beyond the shorter list are not compared.
    for (std::size_t m = 0; m < original.size() && m < modified.size(); ++m) {
        if (original[m].record != modified[m].record) changes.push_back({original[m], modified[m].record});
    }
    return changes;
}

void WriteDiffBlocks(const std::vector<Change>& changes, std::ostream& out)
{
    for (std::size_t c = 0; c < changes.size(); ++c) {
        const Match& match = changes[c].before;
        out << (c > 0 ? "\n" : "") << rom::LayoutOf(match.table).name << " match " << match.number << " at "
            << platform::HexText(static_cast<std::uint64_t>(rom::OffsetOf(match.table, match.number))) << '\n'
            << "  before: " << RecordText(match.record) << '\n'
            << "  after:  " << RecordText(changes[c].after) << '\n';
    }
}

void WriteDiffCsv(const std::vector<Change>& changes, std::ostream& out)
{
    out << "table,match,offset";
    // Same order as the rows below: all the before columns, then all the after columns, with each
    // monster ahead of its odds.
    for (const char* side : {"before_", "after_"}) {
        for (int k = 0; k < rom::kContenderCount; ++k)
            out << ',' << side << MonsterColumn(k) << ',' << side << OddsColumn(k);
    }
    out << "\r\n";
    for (const Change& change : changes) {
        const Match& match = change.before;
        out << CsvField(std::string(rom::LayoutOf(match.table).name)) << ',' << match.number << ','
            << OffsetField(match.table, match.number);
        WriteCsvRecord(match.record, out);
        WriteCsvRecord(change.after, out);
        out << "\r\n";
    }
}

void WriteDiffJson(const std::vector<Change>& changes, std::ostream& out)
{
    out << '[';
    for (std::size_t c = 0; c < changes.size(); ++c) {
        const Match& match = changes[c].before;
        nlohmann::ordered_json object;
        object["table"] = std::string(rom::LayoutOf(match.table).name);
        object["match"] = match.number;
        object["offset"] = OffsetField(match.table, match.number);
        object["before"] = RecordObject(match.record);
        object["after"] = RecordObject(changes[c].after);
        // The separator goes before each object, so no comma follows the last one. Each change
        // takes one line.
        out << (c > 0 ? ",\n  " : "\n  ") << object.dump();
    }
    // With no changes the output is "[]" on one line, still a valid JSON array.
    out << (changes.empty() ? "]\n" : "\n]\n");
}

}  // namespace tables
