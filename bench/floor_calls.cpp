/*
 * Performs the system calls of a path check or a save and reports plain success or failure. The
 * calls are chained with &&, so the first failure skips the rest, and the outcome is held until
 * the descriptor has been closed. Nothing is retried, and a short read or write counts as failure.
 */
#include "floor_calls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

#include "rom/ines_header.h"

namespace bench {
namespace {

// False when nothing is at `path` or it is no regular file.
bool RegularByPath(const char* path)
{
    struct statx type {};
    return ::statx(AT_FDCWD, path, 0, STATX_TYPE, &type) == 0 && S_ISREG(type.stx_mode);
}

}  // namespace

bool FloorRejectedCheck(const char* path, bool typeFirst)
{
    if (typeFirst && !RegularByPath(path)) return false;
    const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return false;
    struct stat info {};
    const bool queried = ::fstat(descriptor, &info) == 0;
    // Closing comes first in the condition so that a failed fstat still releases the descriptor.
    return ::close(descriptor) == 0 && queried;
}

bool FloorPathCheck(const char* path, std::int64_t offset, std::span<std::uint8_t, 8> bytes, bool typeFirst)
{
    if (typeFirst && !RegularByPath(path)) return false;
    const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return false;
    struct stat info {};
    std::array<std::uint8_t, rom::kInesHeaderSize> header;
    // A 10-byte file stops at the header read, since 10 is not 16, and `bytes` keeps its earlier
    // contents.
    const bool read = ::fstat(descriptor, &info) == 0 &&
                      ::pread(descriptor, header.data(), header.size(), 0) == ::ssize_t(header.size()) &&
                      ::pread(descriptor, bytes.data(), bytes.size(), offset) == 8;
    return ::close(descriptor) == 0 && read;
}

bool FloorSave(const char* path, std::int64_t offset, std::span<const std::uint8_t, 8> bytes, bool lock)
{
    const int descriptor = ::open(path, O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return false;
    std::uint8_t old[8];
    // LOCK_NB turns a lock held elsewhere into an immediate failure instead of a wait that would
    // be timed. If a later step fails, LOCK_UN is skipped and the close releases the lock.
    const bool written = (!lock || ::flock(descriptor, LOCK_EX | LOCK_NB) == 0) &&
                         ::pread(descriptor, old, sizeof old, offset) == 8 &&
                         ::pwrite(descriptor, bytes.data(), bytes.size(), offset) == 8 &&
                         ::fdatasync(descriptor) == 0 && (!lock || ::flock(descriptor, LOCK_UN) == 0);
    return ::close(descriptor) == 0 && written;
}

}  // namespace bench
