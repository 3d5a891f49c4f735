#include "tables/ignored_columns.h"

#include <algorithm>

namespace tables {
namespace {

// Enough for a data tool's extra columns.
constexpr std::size_t kMostNamed = 5;

}  // namespace

void IgnoredColumns::Add(std::string_view name, TextPosition position)
{
    if (std::any_of(named_.begin(), named_.end(), [&](const Column& c) { return c.name == name; })) return;
    if (named_.size() < kMostNamed) {
        named_.push_back({std::string(name), position});
    } else if (!others_.contains(name)) {
        others_.emplace(name);
    }
}

Problem IgnoredColumns::Note(std::string_view noun) const
{
    const std::string kind(noun);
    const std::size_t count = named_.size() + others_.size();
    std::string note = count == 1 ? "note: ignoring a " + kind + " that vorl-tables does not use: "
                                  : "note: ignoring " + kind + "s that vorl-tables does not use: ";
    for (std::size_t k = 0; k < named_.size(); ++k) {
        if (k > 0) note += ", ";
        const Column& column = named_[k];
        // pandas writes its row numbers under a header field left empty.
        if (!column.name.empty()) {
            note += Echoed(column.name);
        } else if (column.position.column == 1) {
            note += "the unnamed first " + kind;
        } else {
            note += "an unnamed " + kind;
        }
    }
    if (!others_.empty()) note += " and " + std::to_string(others_.size()) + " more";
    return {named_.empty() ? TextPosition{} : named_.front().position, note};
}

}  // namespace tables
