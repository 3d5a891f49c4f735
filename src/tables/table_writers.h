// Both match tables as text: an aligned table for a terminal, and the CSV and JSON files
// that import reads back. Contenders are written as the roster names them.
#pragma once

#include <ostream>
#include <string>

#include "tables/match_table.h"

namespace tables {

// The offset of a match as exported files hold it: "0x" and hexadecimal digits, a form that
// spreadsheets keep as text (a bare "62E07" they read as 62 x 10^7).
std::string OffsetField(rom::TableId table, int number);

// `text` as one CSV field, quoted only where RFC 4180 needs it.
std::string CsvField(const std::string& text);

// How `show` lays out a match: on two lines, contenders 1 and 2 above 3 and 4, which fits a
// terminal of 80 columns with the longest names; or on one line, about 126 columns wide.
enum class ShowForm { TwoLines, OneLine };

// Table, match number, offset, and each contender with its odds, in aligned columns.
void WriteShowTable(const MatchList& matches, ShowForm form, std::ostream& out);

// RFC 4180: a header row, then one row per match, each ended by CRLF.
void WriteCsv(const MatchList& matches, std::ostream& out);

// An array with one object per match, each on a line of its own so that a change to a
// match is a change to one line.
void WriteJson(const MatchList& matches, std::ostream& out);

}  // namespace tables
