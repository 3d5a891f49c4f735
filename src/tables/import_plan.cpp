#include "tables/import_plan.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/number_text.h"
#include "platform/platform_error.h"
#include "rom/rom_file.h"
#include "tables/contender_text.h"

namespace tables {
namespace {

std::string RecordText(const rom::CasinoRecord& record)
{
    std::string text;
    for (int k = 0; k < rom::kContenderCount; ++k) {
        if (k > 0) text += ", ";
        text += "\"" + ContenderText(record.monsterIds[k]) + "\" " + std::to_string(record.odds[k]);
    }
    return text;
}

}  // namespace

std::vector<Change> PlanChanges(const std::vector<MatchRow>& rows, const MatchList& current)
{
    std::map<std::pair<TableId, int>, const Match*> byName;
    for (const Match& match : current) byName.emplace(std::pair(match.table, match.number), &match);
    std::vector<Change> changes;
    for (const MatchRow& row : rows) {
        const Match& before = *byName.at(std::pair(row.table, row.number));
        if (before.record != row.record) changes.push_back({before, row.record});
    }
    std::sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) {
        return std::pair(a.before.table, a.before.number) < std::pair(b.before.table, b.before.number);
    });
    return changes;
}

std::string ChangeText(const Change& change)
{
    const Match& match = change.before;
    return std::string(LayoutOf(match.table).name) + " match " + std::to_string(match.number) + " at " +
           platform::HexText(static_cast<std::uint64_t>(OffsetOf(match.table, match.number))) + ": " +
           RecordText(match.record) + " -> " + RecordText(change.after);
}

std::optional<WriteFailure> WriteChanges(platform::FileSystem& files, const std::string& romPath,
                                         const std::vector<Change>& changes)
{
    for (std::size_t k = 0; k < changes.size(); ++k) {
        const Match& match = changes[k].before;
        try {
            rom::WriteRecord(files, romPath, OffsetOf(match.table, match.number), changes[k].after);
        } catch (const platform::PlatformError& error) {
            WriteFailure failure{changes[k], error.what(), {}};
            for (std::size_t done = k; done-- > 0;) {
                const Match& written = changes[done].before;
                try {
                    rom::WriteRecord(files, romPath, OffsetOf(written.table, written.number), written.record);
                } catch (const platform::PlatformError&) {
                    failure.notRestored.push_back(changes[done]);
                }
            }
            return failure;
        }
    }
    return std::nullopt;
}

}  // namespace tables
