// The real file system, counting the reads through the seam of each file by the path it
// was opened by, so that a test sees which files an operation read at all.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "harness/pass_through_file_system.h"

namespace harness {

class CountingFileSystem final : public PassThroughFileSystem {
public:
    std::optional<platform::OpenedFile> Open(const std::string& path, platform::FileAccess access) override
    {
        std::optional<platform::OpenedFile> opened = PassThroughFileSystem::Open(path, access);
        if (opened) openedBy_[opened->handle] = path;
        return opened;
    }

    std::size_t ReadAt(platform::FileHandle file, std::int64_t offset, std::span<std::uint8_t> bytes) override
    {
        ++reads_[openedBy_[file]];
        return PassThroughFileSystem::ReadAt(file, offset, bytes);
    }

    // The reads of the file opened by `path` so far.
    int ReadsOf(const std::string& path) const
    {
        const auto found = reads_.find(path);
        return found == reads_.end() ? 0 : found->second;
    }

private:
    std::map<platform::FileHandle, std::string> openedBy_;
    std::map<std::string, int> reads_;
};

}  // namespace harness
