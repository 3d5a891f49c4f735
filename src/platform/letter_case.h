// Letter case ignored the way file names, monster names and format names need it: ASCII
// letters only, whatever the locale, and every other byte (UTF-8 included) left as it is.
#pragma once

#include <string>
#include <string_view>

namespace platform {

constexpr char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerAscii(std::string_view text);

bool EqualIgnoringCase(std::string_view a, std::string_view b);

// Whether `a` sorts before `b` with ASCII letters compared as lower case and every byte as
// unsigned, so that names beyond ASCII sort after the letters.
bool LessIgnoringCase(std::string_view a, std::string_view b);

}  // namespace platform
