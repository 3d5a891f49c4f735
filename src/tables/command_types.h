// What every command shares: its exit statuses, the formats of its text, the limits on its
// input, and the streams the command line hands it.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>

namespace tables {

enum ExitStatus : int {
    kDone = 0,
    kBadInput = 1,
    kBadUsage = 2,
    kFileFailure = 3,  // the ROM, or the file an export writes, could not be read or written
};

// What diff returns when the tables differ, as diff and cmp do.
inline constexpr int kTablesDiffer = 1;

enum class Format { Csv, Json };

// The largest input an import reads: a full table file is under 10 KiB, so anything past
// this is no table, and reading on would let an endless input take all memory.
inline constexpr std::size_t kLargestInput = 1024 * 1024;

// The most problems an import lists; the rest it only counts.
inline constexpr std::size_t kMostProblemsShown = 20;

// "-" names standard input or output where a file is read or written.
inline constexpr const char* kStandardStream = "-";

// Where a command reads standard input, writes its data and writes its messages.
struct Streams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// Each command's options struct, beside the command, is named by member ({.romPath = rom});
// every member has an initializer so that g++ does not warn of the members a call leaves out.

}  // namespace tables
