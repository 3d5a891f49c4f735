// The files every benchmark works on, made once per run in a fresh temporary folder:
// two accepted ROM images, two too-short files and two paths that name nothing. Each
// pair has paths of one length, so that alternating between them, as a path check on
// every keystroke must, costs the same for the operation and its floor. The two
// accepted images differ in their first Chapter 5 record, so each accepted path check
// shows a new record.
#pragma once

#include <array>
#include <string>

#include "rom/casino_record.h"

namespace bench {

struct BenchFiles {
    std::array<std::string, 2> accepted;
    std::array<std::string, 2> tooShort;
    std::array<std::string, 2> missing;
    // The first Chapter 5 record of each accepted image.
    std::array<rom::CasinoRecord, 2> firstRecord;
};

const BenchFiles& Files();

}  // namespace bench
