#include "platform/printable_text.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace platform {
namespace {

struct Decoded {
    char32_t character;
    std::size_t length;
};

// The UTF-8 character at the start of `text`; std::nullopt for a byte that starts none
// (overlong, surrogate, out of range or cut short).
std::optional<Decoded> DecodeOne(std::string_view text)
{
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) return Decoded{lead, 1};
    std::size_t length = 0;
    char32_t character = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, character = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, character = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, character = lead & 0x07, smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() < length) return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return std::nullopt;
        character = (character << 6) | (byte(k) & 0x3F);
    }
    if (character < smallest || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) {
        return std::nullopt;
    }
    return Decoded{character, length};
}

// Characters a terminal acts on or a reader cannot see: the controls of both ranges, the
// spaces other than the plain one, the zero-width and direction marks and the other format
// characters, the line and paragraph separators, and the byte order mark.
bool IsHidden(char32_t c)
{
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F)) return true;
    constexpr std::array<std::pair<char32_t, char32_t>, 22> kRanges = {{
        {0x00A0, 0x00A0},    // no-break space
        {0x00AD, 0x00AD},    // soft hyphen
        {0x034F, 0x034F},    // combining grapheme joiner
        {0x0600, 0x0605},    // the Arabic number signs, which take the digits after them
        {0x061C, 0x061C},    // Arabic letter mark
        {0x06DD, 0x06DD},    // Arabic end of ayah
        {0x070F, 0x070F},    // Syriac abbreviation mark
        {0x0890, 0x0891},    // Arabic pound and piastre marks above
        {0x08E2, 0x08E2},    // Arabic disputed end of ayah
        {0x115F, 0x1160},    // Hangul fillers
        {0x1680, 0x1680},    // Ogham space mark
        {0x180E, 0x180E},    // Mongolian vowel separator
        {0x2000, 0x200F},    // the sized spaces, zero-width characters and direction marks
        {0x2028, 0x202F},    // separators, embedding controls and the narrow no-break space
        {0x205F, 0x206F},    // the mathematical space, invisible operators and isolates
        {0x3000, 0x3000},    // ideographic space
        {0xFEFF, 0xFEFF},    // byte order mark, zero-width no-break space
        {0x110BD, 0x110BD},  // Kaithi number sign
        {0x110CD, 0x110CD},  // Kaithi number sign above
        {0x13430, 0x1343F},  // Egyptian hieroglyph format controls
        {0x1BCA0, 0x1BCA3},  // shorthand format controls
        {0x1D173, 0x1D17A},  // musical symbol beams, ties, slurs and phrases
    }};
    for (const auto& [first, last] : kRanges) {
        if (c >= first && c <= last) return true;
    }
    return (c >= 0xFFF0 && c <= 0xFFFB) || (c >= 0xE0000 && c <= 0xE007F) || c == 0x3164 || c == 0xFFA0;
}

void AppendEscape(std::string& out, char32_t c)
{
    char escape[16];
    if (c == 0) {
        out += "\\0";
        return;
    }
    if (c < 0x80) {
        std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(c));
    } else if (c <= 0xFFFF) {
        std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
    } else {
        std::snprintf(escape, sizeof escape, "\\U%08X", static_cast<unsigned>(c));
    }
    out += escape;
}

}  // namespace

std::string PrintableText(std::string_view text, std::size_t longest)
{
    std::string out;
    out.reserve(text.size());
    std::size_t characters = 0;
    while (!text.empty()) {
        if (characters == longest) {
            out += "...";
            break;
        }
        ++characters;
        const std::optional<Decoded> decoded = DecodeOne(text);
        if (!decoded) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(static_cast<std::uint8_t>(text[0])));
            out += escape;
            text.remove_prefix(1);
            continue;
        }
        if (IsHidden(decoded->character)) {
            AppendEscape(out, decoded->character);
        } else {
            out.append(text.substr(0, decoded->length));
        }
        text.remove_prefix(decoded->length);
    }
    return out;
}

std::string PrintableText(std::string_view text) { return PrintableText(text, std::string_view::npos); }

std::string ShownText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::optional<Decoded> decoded = DecodeOne(text);
        const std::size_t length = decoded ? decoded->length : 1;
        out.append(decoded ? text.substr(0, length) : std::string_view("\xEF\xBF\xBD"));
        text.remove_prefix(length);
    }
    return out;
}

}  // namespace platform
