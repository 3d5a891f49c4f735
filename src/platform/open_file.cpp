#include "platform/open_file.h"

#include <thread>
#include <utility>

#include "platform/platform_error.h"

namespace platform {

std::optional<OpenFile> OpenFile::OpenExisting(FileSystem& files, const std::string& path, FileAccess access)
{
    const std::optional<OpenedFile> opened = files.Open(path, access);
    if (!opened) return std::nullopt;
    return OpenFile(files, *opened);
}

OpenFile::OpenFile(OpenFile&& other) noexcept
    : files_(other.files_), handle_(std::exchange(other.handle_, std::nullopt)), length_(other.length_)
{
}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept
{
    if (this != &other) {
        // The handle held so far is closed first, because overwriting handle_ would lose it.
        Release();
        files_ = other.files_;
        handle_ = std::exchange(other.handle_, std::nullopt);
        length_ = other.length_;
    }
    return *this;
}

OpenFile::~OpenFile() { Release(); }

void OpenFile::Release() noexcept
{
    if (!handle_) return;
    try {
        files_->Close(*std::exchange(handle_, std::nullopt));
    } catch (const PlatformError&) {
        // Closing after an earlier failure: that failure is the one being reported.
    }
}

void OpenFile::ReadAt(std::int64_t offset, std::span<std::uint8_t> bytes) const
{
    if (offset < 0) throw PlatformError::OutsideFile("negative file offset", offset);
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A read may return fewer bytes than asked for, so each pass requests the rest: after 300
        // of 512 bytes, the next asks for 212 at offset + 300.
        const std::size_t got = files_->ReadAt(*handle_, offset + static_cast<std::int64_t>(done), bytes.subspan(done));
        if (got == 0) {
            throw PlatformError::OutsideFile("read past the end of the file", offset, length_);
        }
        done += got;
    }
}

std::size_t OpenFile::WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes)
{
    if (offset < 0) throw PlatformError::OutsideFile("negative file offset", offset);
    return files_->WriteAt(*handle_, offset, bytes);
}

void OpenFile::Flush() { files_->Flush(*handle_); }

void OpenFile::Close()
{
    // handle_ is emptied before the file system is called, so if the close throws, the destructor
    // does not try it again.
    if (handle_) files_->Close(*std::exchange(handle_, std::nullopt));
}

void OpenFile::Lock(std::chrono::milliseconds wait) { LockAs(&FileSystem::TryLock, wait); }

void OpenFile::LockShared(std::chrono::milliseconds wait) { LockAs(&FileSystem::TryLockShared, wait); }

void OpenFile::LockAs(bool (FileSystem::*tryLock)(FileHandle), std::chrono::milliseconds wait)
{
    // The system calls that wait for a lock cannot be bounded in time everywhere, so poll.
    constexpr std::chrono::milliseconds kPoll{10};
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (!(files_->*tryLock)(*handle_)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            throw PlatformError(FailureReason::BeingChanged, "being changed by another program");
        }
        std::this_thread::sleep_for(kPoll);
    }
}

FileIdentity OpenFile::Identity() const { return files_->IdentityOf(*handle_); }

}  // namespace platform
