// Test names for the cases of a parameterised GoogleTest suite, made from the descriptions
// the cases carry, so that a table of cases reads as prose and runs under names a filter
// can select.
#pragma once

#include <string>
#include <string_view>

namespace harness {

// `description` in UpperCamelCase: its ASCII letters and digits, each run of anything else
// but an apostrophe starting a new word ("a read-only file" gives "AReadOnlyFile",
// "524,287 bytes" gives "524287Bytes", "the toolkit's options" "TheToolkitsOptions").
std::string TestNameOf(std::string_view description);

// The name generator of INSTANTIATE_TEST_SUITE_P for cases that have a `name`:
// INSTANTIATE_TEST_SUITE_P(Rows, Suite, ::testing::ValuesIn(kCases), harness::CaseName()).
struct CaseName {
    template <class ParamInfo>
    std::string operator()(const ParamInfo& info) const
    {
        return TestNameOf(info.param.name);
    }
};

}  // namespace harness
