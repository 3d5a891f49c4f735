// Byte-addressed access to a file by path: its length, and positioned reads and writes
// through a handle that is open only for the span of one operation.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform {

// Bytes in the regular file at `path`, without opening it; std::nullopt when nothing is
// there, which is the common answer while a path is being typed and so is no exception.
// Throws PlatformError for anything else, such as a folder, an unreachable path or a
// path with a NUL character.
std::optional<std::int64_t> FileLengthByPath(const std::string& path);

enum class FileAccess { ReadOnly, ReadWrite };

// An open regular file. Never creates, truncates or deletes anything: opening takes an
// existing file only, and writes patch bytes in place.
class OpenFile {
public:
    // std::nullopt when no file exists at `path`; PlatformError for any other failure,
    // including a path that names a folder or a file the process may not open so.
    static std::optional<OpenFile> OpenExisting(const std::string& path, FileAccess access);

    OpenFile(OpenFile&& other) noexcept;
    OpenFile& operator=(OpenFile&& other) noexcept;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile();

    // The length found by the query that opening makes anyway to refuse anything but a
    // regular file: a handle lives for one load or save, so a second query would only
    // repeat the first.
    std::int64_t Length() const { return length_; }

    // Fill `bytes` from `offset` (0-based); a negative offset or a short read throws.
    void ReadAt(std::int64_t offset, std::span<std::uint8_t> bytes) const;

    // Write `bytes` at `offset` (0-based) in one call; a negative offset or a short
    // write throws.
    void WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes);

    // Close now and report a failure of the close itself; the destructor closes silently.
    void Close();

private:
    explicit OpenFile(int descriptor) : descriptor_(descriptor) {}

    int descriptor_ = -1;
    std::int64_t length_ = 0;
};

}  // namespace platform
