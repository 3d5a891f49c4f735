#include "tables/import_plan.h"

#include <algorithm>
#include <array>
#include <map>
#include <span>
#include <utility>

#include "platform/number_text.h"
#include "platform/platform_error.h"
#include "rom/rom_layout.h"
#include "tables/contender_text.h"
#include "tables/import_report.h"

namespace tables {

namespace {

void AppendRecordText(std::string& text, const rom::CasinoRecord& record)
{
    for (int k = 0; k < rom::kContenderCount; ++k) {
        if (k > 0) text += ", ";
        // Appended piece by piece: g++ 12 warns of overlapping copies in the chained concatenation.
        text += '"';
        AppendContenderText(text, record.monsterIds[k]);
        text += "\" ";
        text += std::to_string(record.odds[k]);
    }
}

void AppendChangeText(std::string& text, const Change& change)
{
    const Match& match = change.before;
    text += rom::LayoutOf(match.table).name;
    text += " match ";
    text += std::to_string(match.number);
    text += " at ";
    text += platform::HexText(static_cast<std::uint64_t>(rom::OffsetOf(match.table, match.number)));
    text += ": ";
    AppendRecordText(text, match.record);
    text += " -> ";
    AppendRecordText(text, change.after);
}

}  // namespace

std::string RecordText(const rom::CasinoRecord& record)
{
    std::string text;
    AppendRecordText(text, record);
    return text;
}

std::vector<Change> PlanChanges(const std::vector<MatchRow>& rows, const MatchList& current)
{
    // The pointers lead into `current`; each change copies its match, so the returned plan does
    // not depend on that list.
    std::map<std::pair<rom::TableId, int>, const Match*> byName;
    for (const Match& match : current) byName.emplace(std::pair(match.table, match.number), &match);
    std::vector<Change> changes;
    for (const MatchRow& row : rows) {
        // A row whose table and number are not in `current` makes `at` throw std::out_of_range, so
        // rows must name known matches.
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
    std::string text;
    AppendChangeText(text, change);
    return text;
}

std::string ChangeLines(const std::vector<Change>& changes)
{
    // Room for a line of long names, so that the buffer grows seldom if ever.
    constexpr std::size_t kLongLine = 160;
    std::string text;
    text.reserve(changes.size() * kLongLine);
    for (const Change& change : changes) {
        AppendChangeText(text, change);
        text += '\n';
    }
    return text;
}

std::optional<std::string> ChangedSinceRead(const platform::OpenFile& rom, const MatchList& read)
{
    // A file cut short would be lengthened by the writes past its end, and one of another
    // length is not the file the plan was made from.
    std::array<std::uint8_t, 1> last{};
    try {
        rom.ReadAt(rom::kMinimumRomLength - 1, last);
    } catch (const platform::PlatformError& error) {
        if (error.Reason() != platform::FailureReason::OutsideFile) throw;
        return "cut shorter than a ROM image by another program since it was read";
    }
    const MatchList now = ReadMatchTables(rom);
    for (std::size_t k = 0; k < now.size() && k < read.size(); ++k) {
        if (now[k].record != read[k].record) {
            return MatchName(read[k]) + " changed by another program since it was read";
        }
    }
    return std::nullopt;
}

std::optional<WriteFailure> WriteChanges(platform::OpenFile& rom, const std::vector<Change>& changes)
{
    const auto offsetOf = [](const Change& change) { return rom::OffsetOf(change.before.table, change.before.number); };
    constexpr std::size_t kRecordBytes = rom::kRecordSize;
    // How many bytes of each change's record may differ from the old ones in the file.
    std::vector<std::size_t> changed;
    changed.reserve(changes.size());
    std::vector<std::uint8_t> run;
    run.reserve(changes.size() * kRecordBytes);
    std::optional<WriteFailure> failure;
    try {
        for (std::size_t first = 0; first < changes.size();) {
            // The changes whose records follow each other in the file go in one write.
            const std::int64_t offset = offsetOf(changes[first]);
            std::size_t end = first;
            run.clear();
            while (end < changes.size() && offsetOf(changes[end]) == offset + static_cast<std::int64_t>(run.size())) {
                const rom::RecordBytes bytes = changes[end++].after.ToBytes();
                run.insert(run.end(), bytes.begin(), bytes.end());
            }
            const std::size_t written = rom.WriteAt(offset, run);
            for (std::size_t done = 0; done < written; done += kRecordBytes) {
                changed.push_back(std::min(kRecordBytes, written - done));
            }
            if (written != run.size() && (written == 0 || written % kRecordBytes != 0)) {
                // The change failed whose record the write stopped in, or before which it stopped.
                failure.emplace();
                failure->reason = "the file took only " + std::to_string(written % kRecordBytes) + " of " +
                                  std::to_string(kRecordBytes) + " bytes";
                failure->failed = changes[first + written / kRecordBytes];
                break;
            }
            // A write that stopped between two records goes on from the next one, with a write
            // of the rest of the run: that write says why the file took no more ("File too
            // large", "No space left on device"), or takes the rest.
            first += written / kRecordBytes;
        }
        if (!failure) rom.Flush();
    } catch (const platform::PlatformError& error) {
        failure.emplace();
        failure->reason = error.what();
        // A write that throws has written nothing; the first change it was for failed.
        if (changed.size() < changes.size()) failure->failed = changes[changed.size()];
    }
    if (!failure) return std::nullopt;

    // Put back a record a call, so that one the file will not take back leaves the others
    // still tried, and known one by one.
    for (std::size_t k = 0; k < changed.size(); ++k) {
        const Change& change = changes[k];
        failure->written.push_back(change);
        const rom::RecordBytes old = change.before.record.ToBytes();
        try {
            const auto part = std::span(old).first(changed[k]);
            if (rom.WriteAt(offsetOf(change), part) != part.size()) {
                failure->notRestored.push_back(change);
            }
        } catch (const platform::PlatformError&) {
            failure->notRestored.push_back(change);
        }
    }
    if (!failure->written.empty()) {
        try {
            rom.Flush();
        } catch (const platform::PlatformError& error) {
            failure->restoreNotFlushed = error.what();
        }
    }
    return failure;
}

}  // namespace tables
