// A contender as text: the roster's name for a named monster, the empty text for no
// monster, and "#" with two hexadecimal digits ("#C8") for an ID that has no name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tables {

std::string ContenderText(std::uint8_t id);

// Appends ContenderText(id) to `text`, without a text of its own in between.
void AppendContenderText(std::string& text, std::uint8_t id);

struct ContenderLookup {
    std::optional<std::uint8_t> id;
    // When `id` is empty: the roster names closest to the text, closest first, at most three.
    std::vector<std::string> closestNames;
};

// The ID a contender text stands for: a roster name in any letter case, the empty text
// (no monster), or "#" and two hexadecimal digits in any letter case for any ID 00..FF.
ContenderLookup LookUpContender(std::string_view text);

}  // namespace tables
