// Where in an input file something is, and a problem found there.
#pragma once

#include <string>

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

// "FILE:LINE:COLUMN: message", the form editors and build tools jump to.
inline std::string ProblemText(const std::string& file, const Problem& problem)
{
    return file + ":" + std::to_string(problem.position.line) + ":" + std::to_string(problem.position.column) + ": " +
           problem.message;
}

}  // namespace tables
