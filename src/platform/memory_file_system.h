// A file system of files held in memory, for a front end whose files are bytes it was handed
// (a web page's opened ROM): the same calls as the native one, so the code above it runs
// unchanged. There are no folders, links or other programs; every path names a file or none.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace platform {

class MemoryFileSystem final : public FileSystem {
public:
    // Puts a file with `bytes` at `path`, in place of any file there; handles open on that
    // one keep reaching it, as after a rename over it.
    void Put(const std::string& path, std::vector<std::uint8_t> bytes);

    // The bytes of the file at `path`; std::nullopt when none is there.
    std::optional<std::vector<std::uint8_t>> Bytes(const std::string& path) const;

    std::optional<std::int64_t> LengthByPath(const std::string& path) override;
    std::optional<OpenedFile> Open(const std::string& path, FileAccess access) override;
    std::size_t ReadAt(FileHandle file, std::int64_t offset, std::span<std::uint8_t> bytes) override;
    std::size_t WriteAt(FileHandle file, std::int64_t offset, std::span<const std::uint8_t> bytes) override;
    void Flush(FileHandle file) override;
    void Close(FileHandle file) override;
    bool TryLock(FileHandle file) override;
    FileIdentity IdentityOf(FileHandle file) override;
    std::optional<FileIdentity> IdentityByPath(const std::string& path) override;
    // The standard streams are never files here.
    std::optional<FileIdentity> IdentityOfStandard(StandardStream stream) override;
    std::string ResolvedPath(const std::string& path) override;
    // The working folder is the root, "/".
    std::string AbsolutePath(const std::string& path) override;
    CreatedFile CreateBeside(const std::string& path) override;
    void Replace(const std::string& from, const std::string& to) override;
    // Memory holds no folder to flush.
    void FlushFolderOf(const std::string& path) override;
    void Remove(const std::string& path) override;

private:
    struct File {
        std::uint64_t number;
        std::vector<std::uint8_t> bytes;
        // The handle holding the lock, 0 for none.
        std::uintptr_t lockHolder = 0;
    };
    struct Handle {
        std::shared_ptr<File> file;
        FileAccess access;
    };

    std::shared_ptr<File> Find(const std::string& path) const;
    std::shared_ptr<File> NewFile(std::vector<std::uint8_t> bytes);
    FileHandle NewHandle(std::shared_ptr<File> file, FileAccess access);
    Handle& HandleOf(FileHandle file);

    std::map<std::string, std::shared_ptr<File>> files_;
    std::map<std::uintptr_t, Handle> handles_;
    std::uint64_t lastFileNumber_ = 0;
    std::uintptr_t lastHandle_ = 0;
};

}  // namespace platform
