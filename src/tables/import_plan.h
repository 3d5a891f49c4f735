// What an import changes in the ROM: the matches whose records differ from what the file
// holds, and their writing, all of them or, after a failure, none.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/open_file.h"
#include "rom/casino_record.h"
#include "tables/match_rows.h"
#include "tables/match_table.h"

namespace tables {

struct Change {
    Match before;
    rom::CasinoRecord after;
};

// The rows whose records differ from `current`, in table order and then by match number.
std::vector<Change> PlanChanges(const std::vector<MatchRow>& rows, const MatchList& current);

// A record's contenders and odds: "Slime" 3, "" 0, "#C8" 250, ...
std::string RecordText(const rom::CasinoRecord& record);

// One line for a change: the match, then its contenders and odds before and after.
std::string ChangeText(const Change& change);

// The line of each change, each ended by a newline, as one text: what an import shows of its
// plan, built in one buffer, since an import of every match shows 46 lines.
std::string ChangeLines(const std::vector<Change>& changes);

struct WriteFailure {
    // Why the import stopped, and the change whose write failed; none when every record was
    // written and it was the flush onto the disk that failed.
    std::string reason;
    std::optional<Change> failed;
    // The changes whose bytes had reached the file, wholly or (the failed one after a short
    // write) in part, in the order written; each was then put back.
    std::vector<Change> written;
    // Of those, the ones the file would not take back.
    std::vector<Change> notRestored;
    // Why what was put back may not be on the disk: the second flush failed too.
    std::optional<std::string> restoreNotFlushed;
};

// Why the open `rom` no longer holds what `read` was read from, checked just before an
// import writes: shorter now than a ROM image (another program cut it), or a match whose
// record differs; std::nullopt while it holds them all. Throws platform::PlatformError
// when it cannot be read.
std::optional<std::string> ChangedSinceRead(const platform::OpenFile& rom, const MatchList& read);

// Writes the changes' records in place through the one open `rom`, each run of records that
// follow each other in the file with one call, then flushes once. A write that stops short
// ends the writing. When a write or the flush fails, every record written, wholly or in part,
// gets its old bytes back, one record a call, which are flushed again, and the failure is
// returned.
std::optional<WriteFailure> WriteChanges(platform::OpenFile& rom, const std::vector<Change>& changes);

}  // namespace tables
