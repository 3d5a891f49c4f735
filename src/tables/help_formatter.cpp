#include "tables/help_formatter.h"

#include <sstream>

namespace tables {

std::string WrappedText(const std::string& text, std::size_t indent, const std::string& start)
{
    std::string wrapped;
    std::istringstream paragraphs(text);
    bool first = true;
    for (std::string paragraph; std::getline(paragraphs, paragraph); first = false) {
        std::string line = first && !start.empty() ? start : std::string(indent, ' ');
        std::size_t lineStart = line.size();
        std::istringstream words(paragraph);
        for (std::string word; words >> word;) {
            // A word longer than a line stands alone on it.
            if (line.size() > lineStart && line.size() + 1 + word.size() > kHelpWidth) {
                wrapped += line + '\n';
                line.assign(indent, ' ');
                lineStart = indent;
            }
            if (line.size() > lineStart) line += ' ';
            line += word;
        }
        wrapped += line + '\n';
    }
    return wrapped;
}

std::string HelpFormatter::Entry(const std::string& left, const std::string& description) const
{
    const std::string entry = "  " + left;
    if (description.empty()) return entry + '\n';
    if (entry.size() + 1 >= column_width_) return entry + '\n' + WrappedText(description, column_width_);
    return WrappedText(description, column_width_, entry + std::string(column_width_ - entry.size(), ' '));
}

std::string HelpFormatter::make_option(const CLI::Option* option, bool isPositional) const
{
    return Entry(make_option_name(option, isPositional) + make_option_opts(option), make_option_desc(option));
}

std::string HelpFormatter::make_footer(const CLI::App* app) const
{
    const std::string footer = app->get_footer();
    return footer.empty() ? "" : WrappedText(footer, 0);
}

std::string HelpFormatter::make_description(const CLI::App* app) const
{
    const std::string description = app->get_description();
    return description.empty() ? "" : WrappedText(description, 0);
}

std::string HelpFormatter::make_subcommand(const CLI::App* command) const
{
    return Entry(command->get_display_name(true), command->get_description());
}

}  // namespace tables
