// The columns of a CSV header, or keys of JSON objects, that name nothing a match has: a data
// tool's row numbers, a column of notes. An import leaves them out and says so once.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tables/problem.h"

namespace tables {

class IgnoredColumns {
public:
    // `name` as the file writes it; a name met before counts once.
    void Add(std::string_view name, TextPosition position);

    bool Empty() const { return named_.empty(); }

    // The one note about them, at the place of the first: "note: ignoring columns that
    // vorl-tables does not use: the unnamed first column, "notes""; `noun` is "column" for
    // CSV and "key" for JSON. A few are named, then how many more there are.
    Problem Note(std::string_view noun) const;

private:
    struct Column {
        std::string name;
        TextPosition position;
    };
    std::vector<Column> named_;
    // Those past the named ones, by name alone: a hostile file may hold thousands.
    std::set<std::string, std::less<>> others_;
};

}  // namespace tables
