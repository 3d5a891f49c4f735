#include "platform/number_parse.h"

#include <fast_float/fast_float.h>

#include <cmath>

namespace platform {
namespace {

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Beyond 2^53 a double no longer counts in ones; every caller rejects such a value
// as out of range anyway, so the digits after that only need to keep it large.
double ParseHexDigits(std::string_view digits)
{
    double value = 0;
    for (char c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0) break;
        value = value * 16 + digit;
        if (std::isinf(value)) break;
    }
    return value;
}

double ParseDecimal(std::string_view text)
{
    std::size_t end = 0;
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
    const std::size_t digitsStart = end;
    while (end < text.size() && IsDecimalDigit(text[end])) ++end;
    std::size_t digitCount = end - digitsStart;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fractionStart = end + 1;
        std::size_t fractionEnd = fractionStart;
        while (fractionEnd < text.size() && IsDecimalDigit(text[fractionEnd])) ++fractionEnd;
        digitCount += fractionEnd - fractionStart;
        end = fractionEnd;
    }
    if (digitCount == 0) return 0;

    // from_chars takes no leading '+'. Out of range it gives the nearest double: an infinity
    // when too large, a zero of the text's sign when too small.
    std::size_t begin = 0;
    if (text[0] == '+') begin = 1;
    double value = 0;
    fast_float::from_chars(text.data() + begin, text.data() + end, value);
    return value;
}

}  // namespace

double ParseNumber(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
    text.remove_prefix(start);

    if (text.size() >= 2 && text[0] == '&' && (text[1] == 'H' || text[1] == 'h')) {
        return ParseHexDigits(text.substr(2));
    }
    return ParseDecimal(text);
}

}  // namespace platform
