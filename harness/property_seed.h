// The seed of a property test's random run: fresh each run, or the one a failed run
// reported, given back through VORL_PROPERTY_SEED.
#pragma once

#include <cstdint>
#include <string>

namespace harness {

// VORL_PROPERTY_SEED's value when it is set, otherwise a fresh random seed.
std::uint64_t PropertySeed();

// What to set to run again with `seed`, for the test's trace: "VORL_PROPERTY_SEED=<seed>".
std::string PropertySeedReplay(std::uint64_t seed);

}  // namespace harness
