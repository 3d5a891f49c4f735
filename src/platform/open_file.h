// Byte-addressed access to an existing file through the file system seam: a handle that
// is open only for the span of one operation, with whole reads and counted writes.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/file_system.h"

namespace platform {

// How long a writer waits for another program's lock on a file before it gives up: long
// enough for any save or import to finish, short enough that a stuck one is reported soon.
inline constexpr std::chrono::milliseconds kLockWait{2000};

// An open regular file. Never creates, truncates or deletes anything: opening takes an
// existing file only, and writes patch bytes in place.
class OpenFile {
public:
    // std::nullopt when no file exists at `path`; PlatformError for any other failure,
    // including a path that names a folder or a file the process may not open so.
    static std::optional<OpenFile> OpenExisting(FileSystem& files, const std::string& path, FileAccess access);

    OpenFile(OpenFile&& other) noexcept;
    OpenFile& operator=(OpenFile&& other) noexcept;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile();

    // The length found when the file was opened: a handle lives for one load or save, so
    // a second query would only repeat the first.
    std::int64_t Length() const { return length_; }

    // Fill `bytes` from `offset` (0-based); a negative offset or a short read throws.
    void ReadAt(std::int64_t offset, std::span<std::uint8_t> bytes) const;

    // Write `bytes` at `offset` (0-based) in one call and return how many were written,
    // which may be fewer; a negative offset or a failure throws.
    std::size_t WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes);

    // Returns once what was written is on the storage device; throws when it cannot be.
    void Flush();

    // Close now and report a failure of the close itself; the destructor closes silently.
    void Close();

    // Takes the advisory lock that cooperating writers share (FileSystem::TryLock), waiting
    // up to `wait` while another holds it; then throws PlatformError with reason BeingChanged. The
    // lock lasts until the file is closed.
    void Lock(std::chrono::milliseconds wait = kLockWait);

    // The same for the readers' share of that lock (FileSystem::TryLockShared), which keeps
    // writers out while it lasts and lets other readers in.
    void LockShared(std::chrono::milliseconds wait = kLockWait);

    // Which file this is, whatever path it was opened by.
    FileIdentity Identity() const;

private:
    OpenFile(FileSystem& files, const OpenedFile& opened)
        : files_(&files), handle_(opened.handle), length_(opened.length)
    {
    }
    void Release() noexcept;
    void LockAs(bool (FileSystem::*tryLock)(FileHandle), std::chrono::milliseconds wait);

    FileSystem* files_;
    std::optional<FileHandle> handle_;
    std::int64_t length_ = 0;
};

}  // namespace platform
