/*
 * Runs app::ParseCommandLine over a table of argument lists and compares the request and the path
 * it returns. Each row of kCases becomes one test of its own, named from the row's text by
 * harness::CaseName, so a new rule needs a new row and no new code.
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
    // No path and an empty path are different results: no arguments give nullopt, one empty
    // argument gives "".
    std::optional<std::string> path;
};

// GoogleTest finds this by its name and prints the case's name where it would otherwise dump the
// parameter's bytes.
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

// Before "--", the first of help and the version wins even over arguments that would be refused
// alone; after it, "--help" is a file name like another.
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

}  // namespace
