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

// Which file a handle or path reaches, whatever names lead to it: the device and inode on
// POSIX, the volume serial number and file index on Windows.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t file = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The standard streams a process inherits, which may be redirected onto any file.
enum class StandardStream { Input, Output, Error };

// A new empty file made for writing, and its path.
struct CreatedFile {
    FileHandle handle;
    std::string path;
    // Why the new file could not be given the owner of the one it replaces, which it is
    // given where the process may; empty when it has that owner.
    std::string ownerNotKept{};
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
    // Releases the lock `TryLock` took through it, too.
    virtual void Close(FileHandle file) = 0;

    // Takes the advisory lock on the whole file behind `file` for this handle, which other
    // cooperating writers (the editor's Save, an import) take as well; false at once when
    // another handle holds it. It binds only those writers: reads and writes through other
    // handles go on. The lock lasts until the handle is closed.
    virtual bool TryLock(FileHandle file) = 0;

    // Takes the readers' share of that lock: any number of handles hold it at once, and it
    // and the writers' lock keep each other out. Where a file system has no shared lock,
    // the writers' lock stands in, which keeps readers apart as well.
    virtual bool TryLockShared(FileHandle file) { return TryLock(file); }

    // Which file `file` is.
    virtual FileIdentity IdentityOf(FileHandle file) = 0;

    // Which file `path` names, links followed; std::nullopt when nothing is there.
    virtual std::optional<FileIdentity> IdentityByPath(const std::string& path) = 0;

    // Which file `stream` is redirected onto; std::nullopt when it is closed or no file the
    // system can name (a console on Windows).
    virtual std::optional<FileIdentity> IdentityOfStandard(StandardStream stream) = 0;

    // `path` with every link followed where something is at it (the file a write through
    // the path would reach); else `path` unchanged.
    virtual std::string ResolvedPath(const std::string& path) = 0;

    // `path` as an absolute path: a relative one is taken from the working folder. Nothing
    // is looked up at the path, so links stay as they are; an empty path stays empty.
    virtual std::string AbsolutePath(const std::string& path) = 0;

    // Makes a new, empty file with a name of its own in the folder of `path`, open for
    // writing, to be renamed over `path` later: with the access rights of the file at
    // `path` where there is one, else those a new file gets.
    virtual CreatedFile CreateBeside(const std::string& path) = 0;

    // Renames the file at `from` over `to` in one step: a reader of `to` sees either the old
    // file whole or the new one, never a mixture. Both lie in one folder.
    virtual void Replace(const std::string& from, const std::string& to) = 0;

    // Returns once the folder that holds `path` is on the storage device as it is now, so
    // that a rename into it survives a power cut.
    virtual void FlushFolderOf(const std::string& path) = 0;

    // Deletes the file at `path`.
    virtual void Remove(const std::string& path) = 0;
};

}  // namespace platform
