// The file system calls the file service is built on: one implementation per platform,
// created in main() and handed down, and fakes in tests that make any call fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform {

enum class FileAccess { ReadOnly, ReadWrite };

// An open file as the implementation knows it: a descriptor or a handle.
enum class FileHandle : std::uintptr_t {};

struct OpenedFile {
    FileHandle handle;
    // Found by the query that opening makes anyway to refuse anything but a regular file.
    std::int64_t length;
};

// Every call throws PlatformError on failure, with the system's message text.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Bytes in the regular file at `path` (a UTF-8 text), without opening it. std::nullopt
    // when nothing is there, the common answer while a path is being typed; throws for
    // anything else, such as a folder (NotRegularFile) or a path with a NUL (BadPath).
    virtual std::optional<std::int64_t> LengthByPath(const std::string& path) = 0;

    // Opens the existing regular file at `path`. Never creates or truncates anything.
    // std::nullopt when nothing is there; throws for anything that is not a regular file
    // and when the access is refused (NoPermission), and then leaves nothing open.
    virtual std::optional<OpenedFile> Open(const std::string& path, FileAccess access) = 0;

    // One positioned read into `bytes` at `offset` (0-based, not negative); the count of
    // bytes read, 0 at the end of the file, possibly fewer than asked.
    virtual std::size_t ReadAt(FileHandle file, std::int64_t offset, std::span<std::uint8_t> bytes) = 0;

    // One positioned write of `bytes` at `offset` (0-based, not negative); the count of
    // bytes written, which may be fewer than asked (a full disk, a file size limit).
    virtual std::size_t WriteAt(FileHandle file, std::int64_t offset, std::span<const std::uint8_t> bytes) = 0;

    // Returns once the data written so far is on the storage device.
    virtual void Flush(FileHandle file) = 0;

    // Releases `file`, which is gone afterwards even when this throws: a throw reports that
    // the system could not finish what was written (a network file system, a full disk).
    virtual void Close(FileHandle file) = 0;
};

}  // namespace platform
