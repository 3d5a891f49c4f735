/*
 * Chooses the seed for a run and formats the setting that repeats it, both through one variable
 * name.
 */
#include "harness/property_seed.h"

#include <cstdlib>
#include <random>

namespace harness {
namespace {

constexpr const char* kSeedVariable = "VORL_PROPERTY_SEED";

}  // namespace

std::uint64_t PropertySeed()
{
    // Text that does not start with a number gives seed 0.
    if (const char* text = std::getenv(kSeedVariable)) return std::strtoull(text, nullptr, 10);
    std::random_device random;
    // Two 32-bit draws fill the 64-bit seed.
    return (static_cast<std::uint64_t>(random()) << 32) | random();
}

std::string PropertySeedReplay(std::uint64_t seed) { return std::string(kSeedVariable) + "=" + std::to_string(seed); }

}  // namespace harness
