/*
 * Turns the argument list into one request: help, version, edit with at most one file, or refused.
 * ParseCommandLine refuses every option it doesn't know, the toolkit's included, so a list that
 * may hold those has to pass through WithoutToolkitOptions first. Both take "--" as the end of the
 * options, and the filter keeps it in its result for the parser to find.
 */
#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

namespace app {
namespace {

// A lone "-" and an empty argument are too short to be options, so they count as files.
bool IsOption(const std::string& argument) { return argument.size() > 1 && argument.front() == '-'; }

std::optional<CommandLineRequest> InformationAskedFor(const std::vector<std::string>& arguments)
{
    // Stopping at "--" lets a file be called "--help". Before it the first match wins: "--version
    // -h" gives Version.
    const auto end = std::find(arguments.begin(), arguments.end(), "--");
    for (auto argument = arguments.begin(); argument != end; ++argument) {
        if (*argument == "--help" || *argument == "-h") return CommandLineRequest::Help;
        if (*argument == "--version") return CommandLineRequest::Version;
    }
    return std::nullopt;
}

// Qt's options for QGuiApplication, QApplication and the X11 platform, each written with one
// dash or two.
constexpr std::array<std::string_view, 15> kToolkitOptionsWithValue = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "style",       "stylesheet",         "name",          "title",   "visual"};
constexpr std::array<std::string_view, 6> kToolkitFlags = {"reverse", "widgetcount", "nograb",
                                                           "dograb",  "sync",        "qmljsdebugger"};

// The option's name without its dashes, or nothing for an argument that is no option.
std::optional<std::string_view> OptionName(std::string_view argument)
{
    if (argument.size() < 2 || argument.front() != '-') return std::nullopt;
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    return argument;
}

bool Contains(const auto& names, std::string_view name) { return std::ranges::find(names, name) != names.end(); }

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments)
{
    // Asked before anything can be refused, so "--bogus --help" still gives Help.
    if (const auto information = InformationAskedFor(arguments)) return {.request = *information, .path = {}};
    // Every argument after the first "--" names a file, whatever it looks like.
    const auto optionsEnd = std::find(arguments.begin(), arguments.end(), "--");
    // These views point into the strings of `arguments`; the chosen one is copied into a string
    // before returning.
    std::vector<std::string_view> files(arguments.begin(), optionsEnd);
    if (optionsEnd != arguments.end()) files.insert(files.end(), std::next(optionsEnd), arguments.end());
    if (std::any_of(arguments.begin(), optionsEnd, IsOption) || files.size() > 1) {
        return {.request = CommandLineRequest::Refused, .path = {}};
    }
    if (files.empty()) return {.request = CommandLineRequest::Edit, .path = {}};
    return {.request = CommandLineRequest::Edit, .path = std::string(files.front())};
}

std::vector<std::string> WithoutToolkitOptions(const std::vector<std::string>& arguments)
{
    std::vector<std::string> left;
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        if (*argument == "--") {
            left.insert(left.end(), argument, arguments.end());
            break;
        }
        const std::optional<std::string_view> name = OptionName(*argument);
        if (!name) {
            left.push_back(*argument);
            continue;
        }
        // Without a '=' find gives npos and substr keeps the whole name; "style=fusion" becomes
        // "style".
        const std::string_view bare = name->substr(0, name->find('='));
        if (Contains(kToolkitFlags, bare)) continue;
        // For "-style fusion" both sizes are 5, so the next argument is skipped as the value. For
        // "-style=fusion" they are 5 and 12, so the next argument stays. The end check keeps a
        // trailing "-style" from stepping past the list.
        if (!Contains(kToolkitOptionsWithValue, bare)) {
            left.push_back(*argument);
        } else if (bare.size() == name->size() && std::next(argument) != arguments.end()) {
            ++argument;
        }
    }
    return left;
}

}  // namespace app
