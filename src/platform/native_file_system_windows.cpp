// The file system calls on Windows: UTF-8 paths as UTF-16, positioned reads and writes
// through an OVERLAPPED offset, and only regular disk files accepted.
#include <algorithm>
#include <limits>
#include <string>

#include <windows.h>

#include "platform/native_file_system.h"
#include "platform/platform_error.h"

namespace platform {
namespace {

FailureReason ReasonOf(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return FailureReason::NotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return FailureReason::NoPermission;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return FailureReason::InUse;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE: return FailureReason::BadPath;
    default: return FailureReason::InputOutput;
    }
}

std::string Utf8(const wchar_t* text, int length)
{
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0) ::WideCharToMultiByte(CP_UTF8, 0, text, length, result.data(), size, nullptr, nullptr);
    return result;
}

// The system's message for `error`, without the line break and full stop it ends with, as
// the POSIX texts come.
std::string SystemMessage(DWORD error)
{
    wchar_t* buffer = nullptr;
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text = length > 0 ? Utf8(buffer, static_cast<int>(length)) : "system error " + std::to_string(error);
    ::LocalFree(buffer);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.')) {
        text.pop_back();
    }
    return text;
}

[[noreturn]] void ThrowSystemError(DWORD error) { throw PlatformError(ReasonOf(error), SystemMessage(error)); }

// Longer names fit on no Windows file system. Checked here, since the answer for them
// differs between systems (Wine reports no such file).
constexpr std::size_t kLongestName = 255;

bool HasOverlongName(const std::wstring& path)
{
    std::size_t nameLength = 0;
    for (const wchar_t c : path) {
        nameLength = c == L'\\' || c == L'/' ? 0 : nameLength + 1;
        if (nameLength > kLongestName) return true;
    }
    return false;
}

// The path as CreateFileW takes it. The system stops at a NUL character, so a text holding
// one would name the file in front of it; such a text, one that is not UTF-8 and one with
// an overlong name are refused.
std::wstring SystemPath(const std::string& path)
{
    if (path.find('\0') != std::string::npos) {
        throw PlatformError(FailureReason::BadPath, "path contains a NUL character");
    }
    if (path.empty()) return {};
    if (path.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw PlatformError(FailureReason::BadPath, "path too long");
    }
    const int length = static_cast<int>(path.size());
    const int size = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), length, nullptr, 0);
    if (size <= 0) throw PlatformError(FailureReason::BadPath, "path is not valid UTF-8");
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), length, wide.data(), size);
    if (HasOverlongName(wide)) throw PlatformError(FailureReason::BadPath, SystemMessage(ERROR_FILENAME_EXCED_RANGE));
    return wide;
}

HANDLE HandleOf(FileHandle file) { return reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(file)); }

void RequireNotNegative(std::int64_t offset)
{
    if (offset < 0) throw PlatformError(FailureReason::OutsideFile, "negative file offset");
}

OVERLAPPED At(std::int64_t offset)
{
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset) & 0xFFFFFFFFu);
    position.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
    return position;
}

DWORD ChunkOf(std::size_t size)
{
    return static_cast<DWORD>(std::min<std::size_t>(size, std::numeric_limits<DWORD>::max()));
}

// Opens the existing file at `path` with `access` (0 queries only), letting other programs
// read and write it meanwhile, as POSIX does. Returns INVALID_HANDLE_VALUE when nothing is
// there; a folder is refused as not regular, where CreateFileW only says access denied.
HANDLE OpenHandle(const std::wstring& path, DWORD access)
{
    const HANDLE handle = ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) return handle;
    const DWORD error = ::GetLastError();
    if (ReasonOf(error) == FailureReason::NotFound) return INVALID_HANDLE_VALUE;
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        throw PlatformError(FailureReason::NotRegularFile, "not a regular file");
    }
    ThrowSystemError(error);
}

// The length of the file behind `handle`, which is closed when it is no regular disk file
// (a device such as NUL or CON, a pipe) or the query fails.
std::int64_t RegularFileLength(HANDLE handle)
{
    ::SetLastError(NO_ERROR);
    const DWORD type = ::GetFileType(handle);
    const DWORD typeError = ::GetLastError();
    LARGE_INTEGER size{};
    const bool sized = type == FILE_TYPE_DISK && ::GetFileSizeEx(handle, &size) != 0;
    const DWORD sizeError = ::GetLastError();
    if (type == FILE_TYPE_DISK && sized) return size.QuadPart;
    ::CloseHandle(handle);
    if (type == FILE_TYPE_UNKNOWN && typeError != NO_ERROR) ThrowSystemError(typeError);
    if (type != FILE_TYPE_DISK) throw PlatformError(FailureReason::NotRegularFile, "not a regular file");
    ThrowSystemError(sizeError);
}

// Closes `handle` and refuses it when its file carries the read-only attribute. Windows
// itself refuses write access then; Wine maps the attribute onto the host's permissions,
// which root passes, so under Wine run as root the file would be written.
void RefuseReadOnly(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileInformationByHandle(handle, &information) == 0) {
        const DWORD error = ::GetLastError();
        ::CloseHandle(handle);
        ThrowSystemError(error);
    }
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
        ::CloseHandle(handle);
        ThrowSystemError(ERROR_ACCESS_DENIED);
    }
}

}  // namespace

std::optional<std::int64_t> NativeFileSystem::LengthByPath(const std::string& path)
{
    // A handle without access rights: it follows links, tells a device from a disk file and
    // never conflicts with another program's sharing.
    const HANDLE handle = OpenHandle(SystemPath(path), 0);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    const std::int64_t length = RegularFileLength(handle);
    ::CloseHandle(handle);
    return length;
}

std::optional<OpenedFile> NativeFileSystem::Open(const std::string& path, FileAccess access)
{
    const DWORD rights = access == FileAccess::ReadOnly ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
    const HANDLE handle = OpenHandle(SystemPath(path), rights);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    const std::int64_t length = RegularFileLength(handle);
    if (access == FileAccess::ReadWrite) RefuseReadOnly(handle);
    return OpenedFile{static_cast<FileHandle>(reinterpret_cast<std::uintptr_t>(handle)), length};
}

std::size_t NativeFileSystem::ReadAt(FileHandle file, std::int64_t offset, std::span<std::uint8_t> bytes)
{
    RequireNotNegative(offset);
    OVERLAPPED position = At(offset);
    DWORD got = 0;
    if (::ReadFile(HandleOf(file), bytes.data(), ChunkOf(bytes.size()), &got, &position) == 0) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_HANDLE_EOF) return 0;
        ThrowSystemError(error);
    }
    return got;
}

std::size_t NativeFileSystem::WriteAt(FileHandle file, std::int64_t offset, std::span<const std::uint8_t> bytes)
{
    RequireNotNegative(offset);
    OVERLAPPED position = At(offset);
    DWORD written = 0;
    if (::WriteFile(HandleOf(file), bytes.data(), ChunkOf(bytes.size()), &written, &position) == 0) {
        ThrowSystemError(::GetLastError());
    }
    return written;
}

void NativeFileSystem::Flush(FileHandle file)
{
    if (::FlushFileBuffers(HandleOf(file)) == 0) ThrowSystemError(::GetLastError());
}

void NativeFileSystem::Close(FileHandle file)
{
    if (::CloseHandle(HandleOf(file)) == 0) ThrowSystemError(::GetLastError());
}

}  // namespace platform
