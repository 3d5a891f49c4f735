#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/native_file_system.h"
#include "platform/platform_error.h"

namespace platform {
namespace {

FailureReason ReasonOf(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: return FailureReason::NotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return FailureReason::NoPermission;
    case EISDIR:
    case ENXIO:
    case ENODEV: return FailureReason::NotRegularFile;
    case ENAMETOOLONG: return FailureReason::BadPath;
    default: return FailureReason::InputOutput;
    }
}

[[noreturn]] void ThrowSystemError(int error) { throw PlatformError(ReasonOf(error), std::strerror(error)); }

// The path as the system calls take it. They stop at a NUL character, so a text holding
// one would name the file in front of it; such a text is refused as malformed.
const char* SystemPath(const std::string& path)
{
    if (path.find('\0') != std::string::npos) {
        throw PlatformError(FailureReason::BadPath, "path contains a NUL character");
    }
    return path.c_str();
}

int DescriptorOf(FileHandle file) { return static_cast<int>(file); }

void RequireNotNegative(std::int64_t offset)
{
    if (offset < 0) throw PlatformError(FailureReason::OutsideFile, "negative file offset");
}

}  // namespace

std::optional<std::int64_t> NativeFileSystem::LengthByPath(const std::string& path)
{
    struct stat info {};
    if (::stat(SystemPath(path), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        ThrowSystemError(errno);
    }
    if (!S_ISREG(info.st_mode)) throw PlatformError(FailureReason::NotRegularFile, "not a regular file");
    return info.st_size;
}

std::optional<OpenedFile> NativeFileSystem::Open(const std::string& path, FileAccess access)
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
        ThrowSystemError(errno);
    }
    struct stat info {};
    const bool queried = ::fstat(descriptor, &info) == 0;
    const int queryError = errno;
    if (!queried || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        if (!queried) ThrowSystemError(queryError);
        throw PlatformError(FailureReason::NotRegularFile, "not a regular file");
    }
    return OpenedFile{static_cast<FileHandle>(descriptor), info.st_size};
}

std::size_t NativeFileSystem::ReadAt(FileHandle file, std::int64_t offset, std::span<std::uint8_t> bytes)
{
    RequireNotNegative(offset);
    ssize_t got;
    do {
        got = ::pread(DescriptorOf(file), bytes.data(), bytes.size(), static_cast<off_t>(offset));
    } while (got < 0 && errno == EINTR);
    if (got < 0) ThrowSystemError(errno);
    return static_cast<std::size_t>(got);
}

std::size_t NativeFileSystem::WriteAt(FileHandle file, std::int64_t offset, std::span<const std::uint8_t> bytes)
{
    RequireNotNegative(offset);
    ssize_t written;
    do {
        written = ::pwrite(DescriptorOf(file), bytes.data(), bytes.size(), static_cast<off_t>(offset));
    } while (written < 0 && errno == EINTR);
    if (written < 0) ThrowSystemError(errno);
    return static_cast<std::size_t>(written);
}

void NativeFileSystem::Flush(FileHandle file)
{
    int result;
    do {
        result = ::fdatasync(DescriptorOf(file));
    } while (result != 0 && errno == EINTR);
    if (result != 0) ThrowSystemError(errno);
}

void NativeFileSystem::Close(FileHandle file)
{
    // Never retried: Linux releases the descriptor even when close reports EINTR.
    if (::close(DescriptorOf(file)) != 0) ThrowSystemError(errno);
}

}  // namespace platform
