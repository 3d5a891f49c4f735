/*
 * Turns changed matches into patch bytes: each becomes a run at its record's ROM offset, and the
 * runs go to the IPS writer as they are or, for BPS, onto a copy of the original that is then
 * compared with it.
 */
#include "tables/table_patch.h"

#include <algorithm>

#include "platform/letter_case.h"
#include "tables/bps_patch.h"
#include "tables/ips_patch.h"

namespace tables {

PatchFormat PatchFormatOfName(const std::string& path)
{
    return platform::LowerAscii(path).ends_with(".bps") ? PatchFormat::Bps : PatchFormat::Ips;
}

std::vector<std::uint8_t> TablePatch(PatchFormat format, std::span<const std::uint8_t> original,
                                     const std::vector<Change>& changes)
{
    std::vector<PatchRun> runs;
    for (const Change& change : changes) {
        const rom::RecordBytes bytes = change.after.ToBytes();
        runs.push_back({rom::OffsetOf(change.before.table, change.before.number), {bytes.begin(), bytes.end()}});
    }
    if (format == PatchFormat::Ips) return IpsPatch(runs);
    std::vector<std::uint8_t> target(original.begin(), original.end());
    // Overwrites in place without growing `target`, so `original` must reach past the last changed
    // record.
    for (const PatchRun& run : runs) std::copy(run.bytes.begin(), run.bytes.end(), target.begin() + run.offset);
    return BpsPatch(original, target);
}

}  // namespace tables
