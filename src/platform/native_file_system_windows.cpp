// The file system calls on Windows: UTF-8 paths as UTF-16, positioned reads and writes
// through an OVERLAPPED offset, and only regular disk files accepted.
#include <algorithm>
#include <cctype>
#include <limits>
#include <string>

#include <windows.h>

#include "platform/native_file_system.h"
#include "platform/platform_error.h"
#include "platform/temporary_names.h"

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
    if (offset < 0) throw PlatformError::OutsideFile("negative file offset", offset);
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
        throw PlatformError::NotRegular(FileKind::Folder);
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
    if (type != FILE_TYPE_DISK)
        throw PlatformError::NotRegular(type == FILE_TYPE_PIPE ? FileKind::Fifo : FileKind::Device);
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

// The byte that cooperating writers lock: far past the end of any file, so the lock keeps
// them apart without refusing anyone's reads and writes, as a lock on the data would.
constexpr DWORD kLockOffsetHigh = 0x40000000;

// Locks the cooperating writers' byte, shared or with `flags` LOCKFILE_EXCLUSIVE_LOCK,
// without waiting; false when another handle's lock keeps it out.
bool TryLockByte(HANDLE handle, DWORD flags)
{
    OVERLAPPED position{};
    position.OffsetHigh = kLockOffsetHigh;
    if (::LockFileEx(handle, flags | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &position) != 0) return true;
    const DWORD error = ::GetLastError();
    if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) return false;
    ThrowSystemError(error);
}

FileIdentity IdentityOfHandle(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileInformationByHandle(handle, &information) == 0) ThrowSystemError(::GetLastError());
    return {information.dwVolumeSerialNumber,
            (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
}

// A handle without access rights to what is at `path`, links followed, folders included;
// INVALID_HANDLE_VALUE when nothing is there.
HANDLE QueryHandle(const std::wstring& path)
{
    const HANDLE handle = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle != INVALID_HANDLE_VALUE) return handle;
    const DWORD error = ::GetLastError();
    if (ReasonOf(error) == FailureReason::NotFound) return INVALID_HANDLE_VALUE;
    ThrowSystemError(error);
}

std::size_t LastSeparator(const std::string& path) { return path.find_last_of("\\/"); }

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

bool NativeFileSystem::TryLock(FileHandle file) { return TryLockByte(HandleOf(file), LOCKFILE_EXCLUSIVE_LOCK); }

bool NativeFileSystem::TryLockShared(FileHandle file) { return TryLockByte(HandleOf(file), 0); }

FileIdentity NativeFileSystem::IdentityOf(FileHandle file) { return IdentityOfHandle(HandleOf(file)); }

std::optional<FileIdentity> NativeFileSystem::IdentityByPath(const std::string& path)
{
    const HANDLE handle = QueryHandle(SystemPath(path));
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    try {
        const FileIdentity identity = IdentityOfHandle(handle);
        ::CloseHandle(handle);
        return identity;
    } catch (const PlatformError&) {
        ::CloseHandle(handle);
        throw;
    }
}

std::optional<FileIdentity> NativeFileSystem::IdentityOfStandard(StandardStream stream)
{
    const HANDLE handle = ::GetStdHandle(stream == StandardStream::Input    ? STD_INPUT_HANDLE
                                         : stream == StandardStream::Output ? STD_OUTPUT_HANDLE
                                                                            : STD_ERROR_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || ::GetFileType(handle) != FILE_TYPE_DISK) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileInformationByHandle(handle, &information) == 0) return std::nullopt;
    return FileIdentity{information.dwVolumeSerialNumber,
                        (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
}

std::string NativeFileSystem::ResolvedPath(const std::string& path)
{
    const std::wstring systemPath = SystemPath(path);
    const DWORD attributes = ::GetFileAttributesW(systemPath.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return path;
    const HANDLE handle = QueryHandle(systemPath);
    if (handle == INVALID_HANDLE_VALUE) return path;
    std::wstring resolved(MAX_PATH, L'\0');
    DWORD length = ::GetFinalPathNameByHandleW(handle, resolved.data(), static_cast<DWORD>(resolved.size()),
                                               FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length >= resolved.size()) {
        resolved.resize(length);
        length = ::GetFinalPathNameByHandleW(handle, resolved.data(), static_cast<DWORD>(resolved.size()),
                                             FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    }
    ::CloseHandle(handle);
    if (length == 0 || length >= resolved.size()) return path;
    return Utf8(resolved.data(), static_cast<int>(length));
}

// A path from a drive's root (C:\x, C:/x) or a share (\\server\x) is kept as it was written,
// as on POSIX; \x and C:x depend on the working drive or folder, so they are resolved.
static bool IsFullyQualified(const std::string& path)
{
    const auto separator = [](char c) { return c == '\\' || c == '/'; };
    const bool drive =
        path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' && separator(path[2]);
    const bool share = path.size() >= 2 && separator(path[0]) && separator(path[1]);
    return drive || share;
}

std::string NativeFileSystem::AbsolutePath(const std::string& path)
{
    if (IsFullyQualified(path)) return path;
    const std::wstring systemPath = SystemPath(path);
    if (systemPath.empty()) return path;
    std::wstring absolute(MAX_PATH, L'\0');
    DWORD length =
        ::GetFullPathNameW(systemPath.c_str(), static_cast<DWORD>(absolute.size()), absolute.data(), nullptr);
    if (length >= absolute.size()) {
        absolute.resize(length);
        length = ::GetFullPathNameW(systemPath.c_str(), static_cast<DWORD>(absolute.size()), absolute.data(), nullptr);
    }
    if (length == 0 || length >= absolute.size()) ThrowSystemError(::GetLastError());
    return Utf8(absolute.data(), static_cast<int>(length));
}

CreatedFile NativeFileSystem::CreateBeside(const std::string& path)
{
    const std::size_t separator = LastSeparator(path);
    const std::string folder = separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
    const std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    TemporaryNames names(folder + "." + name.substr(0, 200) + ".");
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = names.Next();
        const HANDLE handle = ::CreateFileW(SystemPath(candidate).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                            CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            return {static_cast<FileHandle>(reinterpret_cast<std::uintptr_t>(handle)), candidate};
        }
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) ThrowSystemError(error);
    }
    throw PlatformError(FailureReason::InputOutput, "no free name for a temporary file");
}

void NativeFileSystem::Replace(const std::string& from, const std::string& to)
{
    if (::MoveFileExW(SystemPath(from).c_str(), SystemPath(to).c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        ThrowSystemError(::GetLastError());
    }
}

// Windows has no flush of a folder's entries; MOVEFILE_WRITE_THROUGH in Replace, which
// returns once the move is on the disk, takes its place.
void NativeFileSystem::FlushFolderOf(const std::string&) {}

void NativeFileSystem::Remove(const std::string& path)
{
    if (::DeleteFileW(SystemPath(path).c_str()) == 0) ThrowSystemError(::GetLastError());
}

}  // namespace platform
