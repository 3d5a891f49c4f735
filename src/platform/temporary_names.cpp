/*
 * Joins a fixed stem to letters drawn from a generator seeded once per object, whose state moves
 * on with each call.
 */
#include "platform/temporary_names.h"

#include <string_view>
#include <utility>

namespace platform {

TemporaryNames::TemporaryNames(std::string stem) : stem_(std::move(stem)), random_(std::random_device{}()) {}

std::string TemporaryNames::Next()
{
    constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Both bounds are inclusive, so the upper one is the last index.
    std::uniform_int_distribution<std::size_t> letter(0, kLetters.size() - 1);
    std::string candidate = stem_;
    for (int k = 0; k < 8; ++k) candidate += kLetters[letter(random_)];
    return candidate;
}

}  // namespace platform
