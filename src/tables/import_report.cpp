/*
 * Turns the outcome of a failed import into lines on a stream: first the cause, then the matches
 * put back, then those still holding imported data, and last the state of the ROM as a whole. Each
 * later line depends on how far the writing and the restoring got.
 */
#include "tables/import_report.h"

#include <algorithm>

#include "tables/message_start.h"

namespace tables {

std::string MatchName(const Match& match)
{
    return std::string(rom::LayoutOf(match.table).name) + " match " + std::to_string(match.number);
}

void ReportWriteFailure(const std::string& romPath, const WriteFailure& failure, std::ostream& err)
{
    if (failure.failed) {
        err << About(romPath) << "cannot write " << MatchName(failure.failed->before) << ": " << failure.reason << '\n';
    } else {
        err << About(romPath) << "cannot put the " << failure.written.size()
            << (failure.written.size() == 1 ? " written match" : " written matches")
            << " onto the disk: " << failure.reason << '\n';
    }
    if (failure.written.empty()) {
        err << About(romPath) << "nothing was written; the ROM is as it was\n";
        return;
    }
    // A match is identified by table and number alone; its records play no part.
    const auto same = [](const Change& a, const Change& b) {
        return a.before.table == b.before.table && a.before.number == b.before.number;
    };
    std::string restored;
    for (const Change& change : failure.written) {
        const auto isChange = [&](const Change& other) { return same(other, change); };
        if (std::any_of(failure.notRestored.begin(), failure.notRestored.end(), isChange)) continue;
        if (!restored.empty()) restored += ", ";
        restored += MatchName(change.before);
        // The failed change is among the written ones only after a short write that took at least
        // one byte.
        if (failure.failed && same(*failure.failed, change)) restored += " (in part)";
    }
    if (!restored.empty()) err << About(romPath) << "written and put back: " << restored << '\n';
    for (const Change& change : failure.notRestored) {
        err << About(romPath) << "not put back, holds the imported record: " << ChangeText(change) << '\n';
    }
    // With records left unrestored but a good second flush neither line is printed, since the
    // lines above already name what differs.
    if (failure.restoreNotFlushed) {
        err << About(romPath) << "what was put back may not be on the disk: " << *failure.restoreNotFlushed << '\n';
    } else if (failure.notRestored.empty()) {
        err << About(romPath) << "the ROM is as it was\n";
    }
}

}  // namespace tables
