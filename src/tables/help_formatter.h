// vorl-tables' --help within 80 columns, as a terminal and the manual page (made from it)
// show it: descriptions and footers wrapped at word boundaries, and an option's description
// on a line of its own wherever the option's name and notes fill the left column.
#pragma once

#include <string>

#include <CLI/CLI.hpp>

namespace tables {

// 80 columns less the 7 by which the manual page indents each command's help.
inline constexpr std::size_t kHelpWidth = 73;

// `text` wrapped at spaces into lines of at most kHelpWidth characters, the first after
// `start`, each other after `indent` spaces; a line break in `text` stays one.
std::string WrappedText(const std::string& text, std::size_t indent, const std::string& start = "");

class HelpFormatter final : public CLI::Formatter {
public:
    std::string make_option(const CLI::Option* option, bool isPositional) const override;
    std::string make_footer(const CLI::App* app) const override;
    std::string make_description(const CLI::App* app) const override;
    std::string make_subcommand(const CLI::App* command) const override;

private:
    // The left column holds the name and its notes, then the description goes on.
    std::string Entry(const std::string& left, const std::string& description) const;
};

}  // namespace tables
