/*
 * Feeds argument lists to editor::ParseCommandLine and checks whether they are valid and which
 * path they name. The parser allows one file at most and refuses options, "--help" among them;
 * after "--" an argument that starts with a dash is a file name.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "editor/command_line.h"

namespace {

struct CommandLineCase {
    const char* name;
    std::vector<std::string> arguments;
    bool valid;
    // Refused lists are expected to give no path at all, even if a file came first.
    std::optional<std::string> path;
};

void PrintTo(const CommandLineCase& c, std::ostream* out) { *out << c.name; }

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, NamesAtMostOneFileAndNoUnknownOption)
{
    const CommandLineCase& c = GetParam();
    const editor::CommandLine parsed = editor::ParseCommandLine(c.arguments);
    EXPECT_EQ(parsed.valid, c.valid);
    EXPECT_EQ(parsed.path, c.path);
}

const CommandLineCase kCases[] = {
    {"nothing", {}, true, std::nullopt},
    {"one file", {"/roms/DW4Hack.nes"}, true, "/roms/DW4Hack.nes"},
    {"a relative name with spaces", {"my roms/a b.nes"}, true, "my roms/a b.nes"},
    {"an empty name", {""}, true, ""},
    {"a lone dash is a name", {"-"}, true, "-"},
    {"a name after the end of options", {"--", "-odd.nes"}, true, "-odd.nes"},
    {"two files", {"a.nes", "b.nes"}, false, std::nullopt},
    {"two files around the end of options", {"a.nes", "--", "b.nes"}, false, std::nullopt},
    {"an unknown short option", {"-x"}, false, std::nullopt},
    {"an unknown long option", {"--help"}, false, std::nullopt},
    {"an unknown option after a file", {"a.nes", "-v"}, false, std::nullopt},
};

// Test names may hold letters, digits and underscores, so "two files" becomes two_files. Names
// must still differ after this. The cast matters because isalnum is undefined for negative char
// values.
INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

}  // namespace
