// The real file system behind the seam, for fakes that change only some of its calls: a
// fake derives from it, overrides what it makes fail and calls through for the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/file_system.h"
#include "platform/native_file_system.h"

namespace harness {

// Forwards each call unchanged to a single NativeFileSystem that the object owns, so handles given
// out by Open or CreateBeside go back to the same instance for reading, locking, flushing and
// closing. A derived fake that overrides a method reaches the real one by its qualified name, as
// in PassThroughFileSystem::Close(file); the unqualified name would call the override itself
// again. The forwards don't call one another, so overriding one method leaves the others as they
// are.
class PassThroughFileSystem : public platform::FileSystem {
public:
    std::optional<std::int64_t> LengthByPath(const std::string& path) override { return real_.LengthByPath(path); }

    std::optional<platform::OpenedFile> Open(const std::string& path, platform::FileAccess access) override
    {
        return real_.Open(path, access);
    }

    std::size_t ReadAt(platform::FileHandle file, std::int64_t offset, std::span<std::uint8_t> bytes) override
    {
        // The count comes back as the real system gave it. When FaultyFileSystem passes
        // bytes.first(count), it covers that shortened span, not the caller's whole buffer.
        return real_.ReadAt(file, offset, bytes);
    }

    std::size_t WriteAt(platform::FileHandle file, std::int64_t offset, std::span<const std::uint8_t> bytes) override
    {
        return real_.WriteAt(file, offset, bytes);
    }

    void Flush(platform::FileHandle file) override { real_.Flush(file); }
    void Close(platform::FileHandle file) override { real_.Close(file); }
    bool TryLock(platform::FileHandle file) override { return real_.TryLock(file); }
    bool TryLockShared(platform::FileHandle file) override { return real_.TryLockShared(file); }
    platform::FileIdentity IdentityOf(platform::FileHandle file) override { return real_.IdentityOf(file); }

    std::optional<platform::FileIdentity> IdentityByPath(const std::string& path) override
    {
        return real_.IdentityByPath(path);
    }

    std::optional<platform::FileIdentity> IdentityOfStandard(platform::StandardStream stream) override
    {
        return real_.IdentityOfStandard(stream);
    }

    std::string ResolvedPath(const std::string& path) override { return real_.ResolvedPath(path); }
    std::string AbsolutePath(const std::string& path) override { return real_.AbsolutePath(path); }
    // This doesn't go through Open, so a fake that overrides Open alone doesn't see files made
    // here.
    platform::CreatedFile CreateBeside(const std::string& path) override { return real_.CreateBeside(path); }
    void Replace(const std::string& from, const std::string& to) override { real_.Replace(from, to); }
    void FlushFolderOf(const std::string& path) override { real_.FlushFolderOf(path); }
    void Remove(const std::string& path) override { real_.Remove(path); }

private:
    platform::NativeFileSystem real_;
};

}  // namespace harness
