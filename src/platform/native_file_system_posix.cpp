#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "platform/native_file_system.h"
#include "platform/platform_error.h"
#include "platform/temporary_names.h"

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
    if (offset < 0) throw PlatformError::OutsideFile("negative file offset", offset);
}

struct TypeAndLength {
    mode_t mode;
    std::int64_t length;
};

// The open file's type and length, and nothing more. A full fstat also reads the file's
// times, and Linux then gives the next write a fine-grained change time, so that the reader
// could see the change: that dirties the inode, and on ext4 puts a journal commit into the
// save's fdatasync, about 75 µs on this project's machines. statx asked for the type and
// size alone reads no time. The identities below are asked for the same way.
std::optional<TypeAndLength> QueryTypeAndLength(int descriptor)
{
#ifdef STATX_TYPE
    struct statx extended {};
    if (::statx(descriptor, "", AT_EMPTY_PATH, STATX_TYPE | STATX_SIZE, &extended) == 0) {
        return TypeAndLength{static_cast<mode_t>(extended.stx_mode), static_cast<std::int64_t>(extended.stx_size)};
    }
    if (errno != ENOSYS) return std::nullopt;
#endif
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) return std::nullopt;
    return TypeAndLength{info.st_mode, static_cast<std::int64_t>(info.st_size)};
}

FileKind KindOf(mode_t mode)
{
    if (S_ISDIR(mode)) return FileKind::Folder;
    if (S_ISFIFO(mode)) return FileKind::Fifo;
    if (S_ISSOCK(mode)) return FileKind::Socket;
    return FileKind::Device;
}

// The type of what `path` names, links followed, asked for alone; std::nullopt with errno
// set when the query fails.
std::optional<mode_t> QueryTypeByPath(const char* path)
{
#ifdef STATX_TYPE
    struct statx extended {};
    if (::statx(AT_FDCWD, path, 0, STATX_TYPE, &extended) == 0) return static_cast<mode_t>(extended.stx_mode);
    if (errno != ENOSYS) return std::nullopt;
#endif
    struct stat info {};
    if (::stat(path, &info) != 0) return std::nullopt;
    return info.st_mode;
}

FileIdentity IdentityOfInfo(const struct stat& info)
{
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

// The identity of what `path` names from the folder `directory` (with AT_EMPTY_PATH and an
// empty path: the descriptor itself), links followed; std::nullopt with errno set when the
// query fails.
std::optional<FileIdentity> QueryIdentity(int directory, const char* path, int flags)
{
#ifdef STATX_INO
    struct statx extended {};
    if (::statx(directory, path, flags, STATX_INO, &extended) == 0) {
        return FileIdentity{static_cast<std::uint64_t>(makedev(extended.stx_dev_major, extended.stx_dev_minor)),
                            static_cast<std::uint64_t>(extended.stx_ino)};
    }
    if (errno != ENOSYS) return std::nullopt;
#endif
    struct stat info {};
    if (::fstatat(directory, path, &info, flags) != 0) return std::nullopt;
    return IdentityOfInfo(info);
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The folder of a path, open while a name in it is made, renamed or removed through it: a
// path near PATH_MAX may be used still for a temporary name beside it that is longer than
// its own, since the system then only looks up the name.
struct Folder {
    explicit Folder(const std::string& path)
    {
        do {
            descriptor = ::open(SystemPath(FolderOf(path)), O_PATH | O_DIRECTORY | O_CLOEXEC);
        } while (descriptor < 0 && errno == EINTR);
        if (descriptor < 0) ThrowSystemError(errno);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder() { ::close(descriptor); }

    int descriptor;
};

// Takes `kind` (LOCK_EX or LOCK_SH) of the whole file's lock without waiting; false when
// another handle's lock keeps it out.
bool TryFlock(int descriptor, int kind)
{
    int result;
    do {
        result = ::flock(descriptor, kind | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) return true;
    if (errno == EWOULDBLOCK) return false;
    ThrowSystemError(errno);
}

// Makes what a rename in `folder` changed survive a crash.
void FlushFolder(const std::string& folder)
{
    const int descriptor = ::open(SystemPath(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) ThrowSystemError(errno);
    int result;
    do {
        result = ::fsync(descriptor);
    } while (result != 0 && errno == EINTR);
    const int error = errno;
    ::close(descriptor);
    // Some file systems cannot flush a folder at all; their renames are as durable as they get.
    if (result != 0 && error != EINVAL) ThrowSystemError(error);
}

}  // namespace

std::optional<std::int64_t> NativeFileSystem::LengthByPath(const std::string& path)
{
    struct stat info {};
    if (::stat(SystemPath(path), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        ThrowSystemError(errno);
    }
    if (!S_ISREG(info.st_mode)) throw PlatformError::NotRegular(KindOf(info.st_mode));
    return info.st_size;
}

std::optional<OpenedFile> NativeFileSystem::Open(const std::string& path, FileAccess access)
{
    const char* systemPath = SystemPath(path);
    // The type first, by the path: opening a FIFO, even without blocking, lets a writer
    // waiting at its other end go on, and the close then ends that writer by SIGPIPE.
    const std::optional<mode_t> type = QueryTypeByPath(systemPath);
    if (!type) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        ThrowSystemError(errno);
    }
    if (!S_ISREG(*type)) throw PlatformError::NotRegular(KindOf(*type));
    // O_NONBLOCK: a named pipe put at the path since must not hang the open until a writer
    // comes; it is refused below like any other file that is not regular. Regular files
    // ignore it.
    const int flags = (access == FileAccess::ReadOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC | O_NONBLOCK;
    int descriptor;
    do {
        descriptor = ::open(systemPath, flags);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        ThrowSystemError(errno);
    }
    const std::optional<TypeAndLength> queried = QueryTypeAndLength(descriptor);
    const int queryError = errno;
    if (!queried || !S_ISREG(queried->mode)) {
        ::close(descriptor);
        if (!queried) ThrowSystemError(queryError);
        throw PlatformError::NotRegular(KindOf(queried->mode));
    }
    return OpenedFile{static_cast<FileHandle>(descriptor), queried->length};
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

bool NativeFileSystem::TryLock(FileHandle file) { return TryFlock(DescriptorOf(file), LOCK_EX); }

bool NativeFileSystem::TryLockShared(FileHandle file) { return TryFlock(DescriptorOf(file), LOCK_SH); }

FileIdentity NativeFileSystem::IdentityOf(FileHandle file)
{
    const std::optional<FileIdentity> identity = QueryIdentity(DescriptorOf(file), "", AT_EMPTY_PATH);
    if (!identity) ThrowSystemError(errno);
    return *identity;
}

std::optional<FileIdentity> NativeFileSystem::IdentityByPath(const std::string& path)
{
    const std::optional<FileIdentity> identity = QueryIdentity(AT_FDCWD, SystemPath(path), 0);
    if (!identity && errno != ENOENT && errno != ENOTDIR) ThrowSystemError(errno);
    return identity;
}

std::optional<FileIdentity> NativeFileSystem::IdentityOfStandard(StandardStream stream)
{
    const int descriptor = stream == StandardStream::Input    ? STDIN_FILENO
                           : stream == StandardStream::Output ? STDOUT_FILENO
                                                              : STDERR_FILENO;
    return QueryIdentity(descriptor, "", AT_EMPTY_PATH);
}

std::string NativeFileSystem::ResolvedPath(const std::string& path)
{
    char resolved[PATH_MAX];
    if (::realpath(SystemPath(path), resolved) == nullptr) return path;
    return resolved;
}

std::string NativeFileSystem::AbsolutePath(const std::string& path)
{
    if (path.empty() || path.front() == '/') return path;
    std::string folder(PATH_MAX, '\0');
    while (::getcwd(folder.data(), folder.size()) == nullptr) {
        if (errno != ERANGE) ThrowSystemError(errno);
        folder.resize(folder.size() * 2);
    }
    folder.resize(std::strlen(folder.c_str()));
    std::string_view rest = path;
    while (rest.starts_with("./")) {
        const std::size_t next = rest.find_first_not_of('/', 1);
        rest.remove_prefix(next == std::string_view::npos ? rest.size() : next);
    }
    if (rest == ".") rest = {};
    if (folder.back() != '/' && !rest.empty()) folder += '/';
    return folder.append(rest);
}

CreatedFile NativeFileSystem::CreateBeside(const std::string& path)
{
    const char* systemPath = SystemPath(path);
    const Folder folder(path);
    // A hidden name that keeps the start of the file's own, short enough for any folder.
    TemporaryNames names("." + NameOf(path).substr(0, 200) + ".");
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = names.Next();
        int descriptor;
        do {
            // 0666 less the umask: the rights any new file gets.
            descriptor = ::openat(folder.descriptor, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        } while (descriptor < 0 && errno == EINTR);
        if (descriptor < 0) {
            if (errno == EEXIST) continue;
            ThrowSystemError(errno);
        }
        CreatedFile created{static_cast<FileHandle>(descriptor), FolderOf(path) + "/" + candidate};
        struct stat existing {};
        if (::stat(systemPath, &existing) != 0 || !S_ISREG(existing.st_mode)) return created;
        // The new file succeeds the old one: its owner and group too, where this process may
        // give them (root may, others only a group of their own), before the rights, since a
        // change of owner clears the set-ID bits.
        if ((existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) &&
            ::fchown(descriptor, existing.st_uid, existing.st_gid) != 0) {
            const int error = errno;
            if (::fchown(descriptor, static_cast<uid_t>(-1), existing.st_gid) != 0 || existing.st_uid != ::geteuid()) {
                created.ownerNotKept = "it belonged to user " + std::to_string(existing.st_uid) + " and group " +
                                       std::to_string(existing.st_gid) + " (" + std::strerror(error) + ")";
            }
        }
        if (::fchmod(descriptor, existing.st_mode & 07777) != 0) {
            const int error = errno;
            ::close(descriptor);
            ::unlinkat(folder.descriptor, candidate.c_str(), 0);
            ThrowSystemError(error);
        }
        return created;
    }
    throw PlatformError(FailureReason::InputOutput, "no free name for a temporary file");
}

void NativeFileSystem::Replace(const std::string& from, const std::string& to)
{
    const Folder folder(to);
    const std::string fromName = NameOf(from);
    const std::string toName = NameOf(to);
    if (::renameat(folder.descriptor, SystemPath(fromName), folder.descriptor, SystemPath(toName)) != 0) {
        ThrowSystemError(errno);
    }
}

void NativeFileSystem::FlushFolderOf(const std::string& path) { FlushFolder(FolderOf(path)); }

void NativeFileSystem::Remove(const std::string& path)
{
    const Folder folder(path);
    const std::string name = NameOf(path);
    if (::unlinkat(folder.descriptor, SystemPath(name), 0) != 0) ThrowSystemError(errno);
}

}  // namespace platform
