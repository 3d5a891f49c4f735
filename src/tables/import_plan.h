// What an import changes in the ROM: the matches whose records differ from what the file
// holds, and their writing, all of them or, after a failure, none.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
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

// One line for a change: the match, then its contenders and odds before and after.
std::string ChangeText(const Change& change);

struct WriteFailure {
    // The change whose write failed, and why.
    Change failed;
    std::string reason;
    // The changes written before it that could not be put back as they were.
    std::vector<Change> notRestored;
};

// Writes each change's record in place, as the editor's Save writes one. When a write
// fails, the records already written get their old bytes back, and the failure is returned.
std::optional<WriteFailure> WriteChanges(platform::FileSystem& files, const std::string& romPath,
                                         const std::vector<Change>& changes);

}  // namespace tables
