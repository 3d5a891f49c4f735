// Text that came from a file or the user, made safe to put into a message: a terminal must
// not take part of it for a command (an escape sequence can clear the screen or retitle the
// window), and a reader must see every character that is there, also the invisible ones.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// `text` (UTF-8) with every control character, NUL, invisible space or format character
// written as an escape: "\0" for NUL, "\x1B" for the other ASCII controls and for a byte
// that is not UTF-8, "\u00A0" for characters beyond ASCII. Everything else stays as it is;
// the result is never escaped again by a second call.
std::string PrintableText(std::string_view text);

// The same for at most `longest` characters of `text`; a longer text is cut there and ends
// in "...".
std::string PrintableText(std::string_view text, std::size_t longest);

// `text` as a box shows it: UTF-8 as it is, each byte that is not UTF-8 as U+FFFD. Every text
// that differs from `text` only in such bytes is shown the same.
std::string ShownText(std::string_view text);

}  // namespace platform
