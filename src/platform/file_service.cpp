#include "platform/file_service.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/platform_error.h"

namespace platform {
namespace {

[[noreturn]] void ThrowSystemError(const char* what, int error)
{
    throw PlatformError(std::string(what) + ": " + std::strerror(error));
}

// The path as the system calls take it. They stop at a NUL character, so a text holding
// one would name the file in front of it; such a text is refused as malformed.
const char* SystemPath(const std::string& path)
{
    if (path.find('\0') != std::string::npos) throw PlatformError("path contains a NUL character");
    return path.c_str();
}

}  // namespace

std::optional<std::int64_t> FileLengthByPath(const std::string& path)
{
    struct stat info {};
    if (::stat(SystemPath(path), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        ThrowSystemError("cannot query file", errno);
    }
    if (!S_ISREG(info.st_mode)) throw PlatformError("not a regular file");
    return info.st_size;
}

std::optional<OpenFile> OpenFile::OpenExisting(const std::string& path, FileAccess access)
{
    // O_NONBLOCK: a named pipe at the path must not hang the open until a writer comes;
    // it is refused below like any other file that is not regular. Regular files ignore it.
    const int flags = (access == FileAccess::ReadOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC | O_NONBLOCK;
    const char* systemPath = SystemPath(path);
    int descriptor;
    do {
        descriptor = ::open(systemPath, flags);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        ThrowSystemError("cannot open file", errno);
    }
    OpenFile file(descriptor);
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) ThrowSystemError("cannot query file", errno);
    if (!S_ISREG(info.st_mode)) throw PlatformError("not a regular file");
    file.length_ = info.st_size;
    return file;
}

OpenFile::OpenFile(OpenFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), length_(other.length_)
{
}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept
{
    if (this != &other) {
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
        length_ = other.length_;
    }
    return *this;
}

OpenFile::~OpenFile()
{
    if (descriptor_ >= 0) ::close(descriptor_);
}

void OpenFile::ReadAt(std::int64_t offset, std::span<std::uint8_t> bytes) const
{
    if (offset < 0) throw PlatformError("negative file offset");
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(descriptor_, bytes.data() + done, bytes.size() - done,
                                    static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ThrowSystemError("cannot read file", errno);
        if (got == 0) throw PlatformError("read past the end of the file");
        done += static_cast<std::size_t>(got);
    }
}

void OpenFile::WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes)
{
    if (offset < 0) throw PlatformError("negative file offset");
    ssize_t written;
    do {
        written = ::pwrite(descriptor_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    } while (written < 0 && errno == EINTR);
    if (written < 0) ThrowSystemError("cannot write file", errno);
    if (static_cast<std::size_t>(written) != bytes.size()) throw PlatformError("short write");
}

void OpenFile::Close()
{
    const int descriptor = std::exchange(descriptor_, -1);
    if (descriptor >= 0 && ::close(descriptor) != 0) ThrowSystemError("cannot close file", errno);
}

}  // namespace platform
