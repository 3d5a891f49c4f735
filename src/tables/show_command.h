// show: both tables, or one chapter's, as an aligned table for a terminal.
#pragma once

#include <optional>
#include <string>

#include "platform/file_system.h"
#include "tables/command_types.h"

namespace tables {

struct ShowOptions {
    std::string romPath{};
    std::optional<int> chapter{};  // both tables without one
    bool wide = false;             // one line per match
};

int Show(platform::FileSystem& files, const ShowOptions& options, const Streams& streams);

}  // namespace tables
