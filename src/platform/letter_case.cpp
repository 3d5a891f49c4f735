/*
 * Both comparisons fold each byte through the one-character LowerAscii and build no lowered
 * copies, so texts that are equal here never sort before one another.
 */
#include "platform/letter_case.h"

#include <algorithm>

namespace platform {

std::string LowerAscii(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return LowerAscii(c); });
    return lower;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool LessIgnoringCase(std::string_view a, std::string_view b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Where char is signed, byte 0xC3 would otherwise count as -61 and sort before 'a' (97).
        return static_cast<unsigned char>(LowerAscii(x)) < static_cast<unsigned char>(LowerAscii(y));
    });
}

}  // namespace platform
