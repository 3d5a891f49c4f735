// A file written whole beside the one it replaces and renamed over it at the end, so that
// the path holds the old content or the new, never a part of the new one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace platform {

// Every failure throws PlatformError and, but for the one Commit() names, leaves the file at
// the path as it was.
class ReplacingFile {
public:
    // Starts the new content of `path`: an empty temporary file in the folder of the file
    // that `path` reaches, links followed, so that a link keeps pointing at the new file.
    // Refuses (NotRegularFile) a path that reaches anything but a regular file or nothing.
    ReplacingFile(FileSystem& files, const std::string& path);
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    // Removes the temporary file unless Commit() finished.
    ~ReplacingFile();

    // The file that Commit() replaces: `path` with its links followed.
    const std::string& Target() const { return target_; }

    // Why the new file has not the owner of the one it replaces; empty when it has.
    const std::string& OwnerNotKept() const { return ownerNotKept_; }

    // Appends all of `bytes`; throws when the file cannot take them (a full disk).
    void Write(std::string_view bytes);

    // Puts the new content on the storage device, renames it over the target and flushes the
    // target's folder, so that the rename survives a power cut. Only a failure of that last
    // flush comes once the target holds the new content.
    void Commit();

private:
    FileSystem& files_;
    std::string target_;
    std::string temporary_;
    std::string ownerNotKept_;
    std::optional<FileHandle> handle_;
    std::int64_t length_ = 0;
    bool committed_ = false;
};

}  // namespace platform
