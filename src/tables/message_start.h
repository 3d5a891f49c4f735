// How every message of the program about a file starts: the program's name and the file's,
// which is shown escaped wherever it holds what a terminal would act on.
#pragma once

#include <string>

#include "platform/printable_text.h"

namespace tables {

// "vorl-tables: NAME: ".
inline std::string About(const std::string& name) { return "vorl-tables: " + platform::PrintableText(name) + ": "; }

}  // namespace tables
