// diff: the matches that differ between two ROM images.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "tables/command_types.h"
#include "tables/import_plan.h"

namespace tables {

struct DiffOptions {
    std::string originalPath{};
    std::string modifiedPath{};
    std::optional<Format> format{};  // blocks for a terminal without one
};

// `changes` as diff writes them: blocks without a format, else CSV or JSON rows.
std::string DiffText(const std::vector<Change>& changes, std::optional<Format> format);

// kDone when the tables are the same, kTablesDiffer when not. Same tables in files that differ
// elsewhere are told on the error stream, as the patch command tells it.
int Diff(platform::FileSystem& files, const DiffOptions& options, const Streams& streams);

}  // namespace tables
