#include "floor_calls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bench {

bool FloorSizeQuery(const char* path)
{
    struct stat info {};
    return ::stat(path, &info) == 0;
}

bool FloorPathCheck(const char* path, std::int64_t offset, std::span<std::uint8_t, 8> bytes)
{
    struct stat info {};
    if (::stat(path, &info) != 0) return false;
    const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool read = ::fstat(descriptor, &info) == 0 && ::pread(descriptor, bytes.data(), bytes.size(), offset) == 8;
    return ::close(descriptor) == 0 && read;
}

bool FloorSave(const char* path, std::int64_t offset, std::span<const std::uint8_t, 8> bytes)
{
    const int descriptor = ::open(path, O_RDWR | O_CLOEXEC);
    if (descriptor < 0) return false;
    struct stat info {};
    std::uint8_t old[8];
    const bool written = ::fstat(descriptor, &info) == 0 && ::pread(descriptor, old, sizeof old, offset) == 8 &&
                         ::pwrite(descriptor, bytes.data(), bytes.size(), offset) == 8 && ::fdatasync(descriptor) == 0;
    return ::close(descriptor) == 0 && written;
}

}  // namespace bench
