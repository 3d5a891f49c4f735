// The files every benchmark works on, made once per run in a fresh temporary folder:
// two accepted ROM images, two too-short files and two paths that name nothing. Each
// pair has paths of one length, so that alternating between them, as a path check on
// every keystroke must, costs the same for the operation and its floor.
#pragma once

#include <array>
#include <string>

#include "rom/casino_record.h"

namespace bench {

struct BenchFiles {
    std::array<std::string, 2> accepted;
    std::array<std::string, 2> tooShort;
    std::array<std::string, 2> missing;
    // The Chapter 5 table's first record as the sample image holds it.
    rom::CasinoRecord firstRecord;
};

const BenchFiles& Files();

}  // namespace bench
