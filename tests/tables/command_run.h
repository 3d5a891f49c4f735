// vorl-tables' command line run in process, through the entry point main() calls.
#pragma once

#include <string>
#include <vector>

#include "harness/temp_folder.h"

namespace tables_test {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// "vorl-tables ARGUMENTS" run in `folder`, with `input` on its standard input.
Outcome RunCommand(const harness::TempFolder& folder, const std::vector<std::string>& arguments,
                   const std::string& input = "");

}  // namespace tables_test
