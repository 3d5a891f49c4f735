/*
 * Two parameterised suites feed argument lists to the app's command-line functions and compare
 * each result with its table row. One checks the request and optional path that
 * app::ParseCommandLine yields; the other checks which arguments app::WithoutToolkitOptions
 * leaves, and in what order. The rows reach the test bodies through GetParam, and PrintTo puts a
 * row's name in the failure output.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "harness/case_name.h"

namespace {

struct CommandLineCase {
    const char* name;
    std::vector<std::string> arguments;
    app::CommandLineRequest request;
    // No value means that no file was named, which differs from an empty string: the arguments
    // {""} name a file whose name is empty.
    std::optional<std::string> path;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of the
// struct; otherwise a failure would print the row's raw bytes.
void PrintTo(const CommandLineCase& c, std::ostream* out) { *out << c.name; }

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, AsksForHelpTheVersionOrAtMostOneFile)
{
    const CommandLineCase& c = GetParam();
    const app::CommandLine parsed = app::ParseCommandLine(c.arguments);
    EXPECT_EQ(parsed.request, c.request);
    EXPECT_EQ(parsed.path, c.path);
}

using enum app::CommandLineRequest;

// Help or the version wins over anything that would be refused, and the first of the two decides.
// After "--" nothing is an option any more, so {"--", "--help"} is an edit of a file called
// "--help".
const CommandLineCase kCases[] = {
    {"nothing", {}, Edit, std::nullopt},
    {"one file", {"/roms/DW4Hack.nes"}, Edit, "/roms/DW4Hack.nes"},
    {"a relative name with spaces", {"my roms/a b.nes"}, Edit, "my roms/a b.nes"},
    {"an empty name", {""}, Edit, ""},
    {"a lone dash is a name", {"-"}, Edit, "-"},
    {"a name after the end of options", {"--", "-odd.nes"}, Edit, "-odd.nes"},
    {"two files", {"a.nes", "b.nes"}, Refused, std::nullopt},
    {"two files around the end of options", {"a.nes", "--", "b.nes"}, Refused, std::nullopt},
    {"an unknown short option", {"-x"}, Refused, std::nullopt},
    {"an unknown long option", {"--frobnicate"}, Refused, std::nullopt},
    {"an unknown option after a file", {"a.nes", "-v"}, Refused, std::nullopt},
    {"help", {"--help"}, Help, std::nullopt},
    {"help, short", {"-h"}, Help, std::nullopt},
    {"the version", {"--version"}, Version, std::nullopt},
    {"help among what would be refused", {"a.nes", "b.nes", "--frobnicate", "--help"}, Help, std::nullopt},
    {"help among the toolkit's options", {"-platform", "offscreen", "--help"}, Help, std::nullopt},
    {"the first of help and the version", {"--version", "--help"}, Version, std::nullopt},
    {"help after the end of options is a file", {"--", "--help"}, Edit, "--help"},
    {"the version after the end of options is a file", {"--", "--version"}, Edit, "--version"},
};

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineTest, ::testing::ValuesIn(kCases), harness::CaseName());

struct ToolkitOptionsCase {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> left;
};

void PrintTo(const ToolkitOptionsCase& c, std::ostream* out) { *out << c.name; }

class ToolkitOptionsTest : public ::testing::TestWithParam<ToolkitOptionsCase> {};

TEST_P(ToolkitOptionsTest, LeaveWhatTheProgramParses)
{
    EXPECT_EQ(app::WithoutToolkitOptions(GetParam().arguments), GetParam().left);
}

// An option that takes a value swallows the next argument whatever it looks like, so {"-style",
// "--bogus"} leaves nothing. The "--" itself stays in the result, so that a parser run afterwards
// still sees where the options end.
const ToolkitOptionsCase kToolkitCases[] = {
    {"none", {"a.nes"}, {"a.nes"}},
    {"options with a value", {"-platform", "offscreen", "-style", "Fusion", "a.nes"}, {"a.nes"}},
    {"two dashes", {"--platform", "xcb", "--reverse", "a.nes"}, {"a.nes"}},
    {"a value after =", {"-style=Fusion", "-qmljsdebugger=port:1234", "a.nes"}, {"a.nes"}},
    {"flags", {"-reverse", "-widgetcount", "a.nes", "b.nes"}, {"a.nes", "b.nes"}},
    {"an unknown option stays", {"-platform", "offscreen", "--bogus"}, {"--bogus"}},
    {"a value that looks like an option is the value", {"-style", "--bogus"}, {}},
    {"an option lacking its value at the end", {"a.nes", "-platform"}, {"a.nes"}},
    {"after the end of options, all stays", {"--", "-platform", "x"}, {"--", "-platform", "x"}},
    {"a name that only starts like an option stays", {"-platforms"}, {"-platforms"}},
};

INSTANTIATE_TEST_SUITE_P(Arguments, ToolkitOptionsTest, ::testing::ValuesIn(kToolkitCases), harness::CaseName());

}  // namespace
