// Where in an input file something is, and a problem found there.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/printable_text.h"

namespace tables {

// A byte that continues a UTF-8 character rather than starting one.
inline bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Lines and columns count from 1; a column counts characters, as an editor shows the line.
struct TextPosition {
    int line = 1;
    int column = 1;

    auto operator<=>(const TextPosition&) const = default;
};

struct Problem {
    TextPosition position;
    std::string message;

    bool operator==(const Problem&) const = default;
};

// The most characters of a value from the input that a message repeats: more than any name
// or number in a table, few enough that a hostile file cannot flood the terminal.
inline constexpr std::size_t kLongestEchoed = 40;

// A value from the input as a message repeats it: in quotes, escaped where a terminal would
// act on it, and cut after kLongestEchoed characters.
inline std::string Echoed(std::string_view text)
{
    // Appended, not concatenated onto a literal, of which g++ 12 warns wrongly under mingw.
    std::string quoted(1, '"');
    quoted += platform::PrintableText(text, kLongestEchoed);
    quoted += '"';
    return quoted;
}

// "FILE:LINE:COLUMN: message", the form editors and build tools jump to, safe to print.
inline std::string ProblemText(const std::string& file, const Problem& problem)
{
    return platform::PrintableText(file) + ":" + std::to_string(problem.position.line) + ":" +
           std::to_string(problem.position.column) + ": " + platform::PrintableText(problem.message);
}

}  // namespace tables
