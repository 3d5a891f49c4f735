/*
 * Scans the description once, carrying a single word-start flag from one character to the next.
 */
#include "harness/case_name.h"

namespace harness {

std::string TestNameOf(std::string_view description)
{
    std::string name;
    bool wordStarts = true;
    for (const char c : description) {
        const bool lower = c >= 'a' && c <= 'z';
        const bool upper = c >= 'A' && c <= 'Z';
        const bool digit = c >= '0' && c <= '9';
        if (c == '\'') continue;  // "the toolkit's options" gives "TheToolkitsOptions"
        if (!lower && !upper && !digit) {
            wordStarts = true;
            continue;
        }
        // Only lower-case letters change, so a digit can open a word and use up the flag: "3rd
        // row" gives "3rdRow".
        name += wordStarts && lower ? static_cast<char>(c - 'a' + 'A') : c;
        wordStarts = false;
    }
    return name;
}

}  // namespace harness
