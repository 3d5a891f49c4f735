// A path's bytes as a text the user can see and edit, and back, without losing a byte: a file
// name need not be UTF-8 on POSIX, and a name read as text and written back otherwise names
// another file.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// `bytes` as UTF-16: UTF-8 decoded, and each byte of what is not UTF-8 as the lone surrogate
// U+DC80..U+DCFF that stands for it (0xFF as U+DCFF), shown as a replacement character.
std::u16string PathText(std::string_view bytes);

// The bytes of `text`: each surrogate U+DC80..U+DCFF as the byte it stands for, every other
// character as UTF-8, and any other unpaired surrogate as U+FFFD. PathBytes(PathText(b)) is b
// for every b; a text the user changed names the bytes it now shows.
std::string PathBytes(std::u16string_view text);

}  // namespace platform
