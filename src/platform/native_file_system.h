// The file system of the platform the program is built for; the build picks the source
// file that implements it.
#pragma once

#include "platform/file_system.h"

namespace platform {

// Holds no state of its own: a FileHandle is the system's descriptor or HANDLE as a number, so an
// opened or created file stays open until Close is called.
class NativeFileSystem final : public FileSystem {
public:
    std::optional<std::int64_t> LengthByPath(const std::string& path) override;
    std::optional<OpenedFile> Open(const std::string& path, FileAccess access) override;
    std::size_t ReadAt(FileHandle file, std::int64_t offset, std::span<std::uint8_t> bytes) override;
    // May write fewer bytes than given; the caller goes on from the returned count.
    std::size_t WriteAt(FileHandle file, std::int64_t offset, std::span<const std::uint8_t> bytes) override;
    void Flush(FileHandle file) override;
    void Close(FileHandle file) override;
    bool TryLock(FileHandle file) override;
    bool TryLockShared(FileHandle file) override;
    FileIdentity IdentityOf(FileHandle file) override;
    std::optional<FileIdentity> IdentityByPath(const std::string& path) override;
    std::optional<FileIdentity> IdentityOfStandard(StandardStream stream) override;
    std::string ResolvedPath(const std::string& path) override;
    std::string AbsolutePath(const std::string& path) override;
    CreatedFile CreateBeside(const std::string& path) override;
    // `from` must lie in the folder of `to`: the POSIX source uses only its last name and looks
    // that up there.
    void Replace(const std::string& from, const std::string& to) override;
    void FlushFolderOf(const std::string& path) override;
    void Remove(const std::string& path) override;
};

}  // namespace platform
