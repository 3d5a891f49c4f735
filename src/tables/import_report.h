// The words of an import that failed while writing: which matches were written, which put
// back, and which could not be.
#pragma once

#include <ostream>
#include <string>

#include "tables/import_plan.h"
#include "tables/match_table.h"

namespace tables {

// "Chapter 5 match 3".
std::string MatchName(const Match& match);

// Writes to `err`, one line each, why the import stopped and exactly what it wrote and put back.
void ReportWriteFailure(const std::string& romPath, const WriteFailure& failure, std::ostream& err);

}  // namespace tables
