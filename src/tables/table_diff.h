// The matches that differ between two ROM images' tables, and their writing as blocks for
// a terminal or as rows of CSV or JSON for scripts.
#pragma once

#include <ostream>
#include <vector>

#include "tables/import_plan.h"
#include "tables/match_table.h"

namespace tables {

// The matches of `modified` whose records differ from those of `original`; both lists hold
// the same matches in the same order, as ReadMatchTables gives them.
std::vector<Change> ChangesBetween(const MatchList& original, const MatchList& modified);

// One block per change: the match and its offset, then its record before and after.
void WriteDiffBlocks(const std::vector<Change>& changes, std::ostream& out);

// A header row, then one row per change: the match, then each contender's monster and odds
// before and after (before_monster1, ..., after_odds4).
void WriteDiffCsv(const std::vector<Change>& changes, std::ostream& out);

// An array with one object per change, one a line: the match, and its "before" and "after"
// records as objects keyed as an export's are.
void WriteDiffJson(const std::vector<Change>& changes, std::ostream& out);

}  // namespace tables
