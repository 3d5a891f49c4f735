/*
 * Keeps each file as a shared object with a number and a byte vector, reached through two maps:
 * one from absolute path, one from handle number. Calls by path first bring the text to its
 * absolute form and then search the first map; calls by handle search the second. Since a handle
 * shares ownership, a file that loses its path lives on until its last handle is closed. For a
 * save in steps, CreateBeside enters a new file under a temporary name, WriteAt fills it and
 * Replace moves it to its final name.
 */
#include "platform/memory_file_system.h"

#include <algorithm>
#include <new>
#include <string_view>
#include <utility>

#include "platform/platform_error.h"
#include "platform/temporary_names.h"

namespace platform {
namespace {

// Every file lies on this one volume.
constexpr std::uint64_t kVolume = 1;

// The largest file held: far above any ROM image, and below what an allocation may ask for
// without failing otherwise than by std::bad_alloc (a sanitizer's allocator aborts instead).
constexpr std::uint64_t kLargestFile = std::uint64_t{1} << 30;

// The words the native file systems' calls give for the same failures.
PlatformError NotFound() { return PlatformError(FailureReason::NotFound, "No such file or directory"); }

void RequireNotNegative(std::int64_t offset)
{
    if (offset < 0) throw PlatformError::OutsideFile("negative file offset", offset);
}

// As the native file systems refuse it: the system calls would stop at the NUL.
const std::string& CheckedPath(const std::string& path)
{
    if (path.find('\0') != std::string::npos) {
        throw PlatformError(FailureReason::BadPath, "path contains a NUL character");
    }
    return path;
}

// `path` taken from the working folder, the root.
std::string FromRoot(const std::string& path)
{
    // An empty path stays empty instead of turning into the root.
    if (path.empty() || path.front() == '/') return path;
    std::string_view rest = path;
    // Drops leading "./" runs with any extra slashes: "././/a.sav" becomes ".//a.sav", then
    // "a.sav", and ends as "/a.sav". A "./" or ".." further in stays, so such a spelling is a
    // different key.
    while (rest.starts_with("./")) {
        const std::size_t next = rest.find_first_not_of('/', 1);
        rest.remove_prefix(next == std::string_view::npos ? rest.size() : next);
    }
    if (rest == ".") rest = {};
    // Appended rather than "/" + std::string(rest), of which mingw's g++ 12 warns wrongly
    // (-Wrestrict), failing a build that takes warnings as errors.
    std::string absolute = "/";
    return absolute.append(rest);
}

}  // namespace

void MemoryFileSystem::Put(const std::string& path, std::vector<std::uint8_t> bytes)
{
    // The new File has its own number and no lock, so the identity at this path changes even when
    // the bytes are equal.
    files_[AbsolutePath(CheckedPath(path))] = NewFile(std::move(bytes));
}

std::optional<std::vector<std::uint8_t>> MemoryFileSystem::Bytes(const std::string& path) const
{
    const std::shared_ptr<File> file = Find(path);
    if (!file) return std::nullopt;
    return file->bytes;
}

std::optional<std::int64_t> MemoryFileSystem::LengthByPath(const std::string& path)
{
    const std::shared_ptr<File> file = Find(CheckedPath(path));
    if (!file) return std::nullopt;
    return static_cast<std::int64_t>(file->bytes.size());
}

std::optional<OpenedFile> MemoryFileSystem::Open(const std::string& path, FileAccess access)
{
    std::shared_ptr<File> file = Find(CheckedPath(path));
    if (!file) return std::nullopt;
    // Taken before `file` is moved into the handle below, which leaves it null.
    const auto length = static_cast<std::int64_t>(file->bytes.size());
    return OpenedFile{NewHandle(std::move(file), access), length};
}

std::size_t MemoryFileSystem::ReadAt(FileHandle file, std::int64_t offset, std::span<std::uint8_t> bytes)
{
    RequireNotNegative(offset);
    const std::vector<std::uint8_t>& content = HandleOf(file).file->bytes;
    // Compared in 64 bits before the offset is narrowed; it also keeps the subtraction below from
    // wrapping. In a 10-byte file, a 4-byte read at 8 gives 2 bytes and one at 10 gives 0.
    if (static_cast<std::uint64_t>(offset) >= content.size()) return 0;
    const std::size_t count = std::min(bytes.size(), content.size() - static_cast<std::size_t>(offset));
    std::copy_n(content.begin() + offset, count, bytes.begin());
    return count;
}

std::size_t MemoryFileSystem::WriteAt(FileHandle file, std::int64_t offset, std::span<const std::uint8_t> bytes)
{
    RequireNotNegative(offset);
    Handle& handle = HandleOf(file);
    if (handle.access != FileAccess::ReadWrite) {
        throw PlatformError(FailureReason::NoPermission, "the file is open for reading only");
    }
    std::vector<std::uint8_t>& content = handle.file->bytes;
    // Counted in 64 bits: WebAssembly's size_t has 32.
    const std::uint64_t end = static_cast<std::uint64_t>(offset) + bytes.size();
    // Checked before anything changes, so a refused write leaves the file as it was. The limit
    // also makes `end` fit a 32-bit size_t for the resize.
    if (end > kLargestFile) throw PlatformError(FailureReason::InputOutput, "File too large");
    // A write past the end fills the gap with zeros, as a regular file reads it.
    if (end > content.size()) {
        // A resize that fails for want of memory leaves the old bytes in place; callers get the
        // PlatformError they handle for other failed writes.
        try {
            content.resize(static_cast<std::size_t>(end));
        } catch (const std::bad_alloc&) {
            throw PlatformError(FailureReason::InputOutput, "Cannot allocate memory");
        }
    }
    std::copy(bytes.begin(), bytes.end(), content.begin() + offset);
    return bytes.size();
}

// The lookup is there for its check alone: an unknown or closed handle throws.
void MemoryFileSystem::Flush(FileHandle file) { HandleOf(file); }

void MemoryFileSystem::Close(FileHandle file)
{
    File& content = *HandleOf(file).file;
    // The lock must go before the erase, which may destroy the File `content` refers to. A lock
    // held by another handle stays.
    if (content.lockHolder == static_cast<std::uintptr_t>(file)) content.lockHolder = 0;
    handles_.erase(static_cast<std::uintptr_t>(file));
}

bool MemoryFileSystem::TryLock(FileHandle file)
{
    File& content = *HandleOf(file).file;
    const auto holder = static_cast<std::uintptr_t>(file);
    // The lock belongs to the File, so handles opened separately on it compete, while the holder
    // may ask again and gets true. Handle numbers start at 1, which leaves 0 free to mean
    // unlocked.
    if (content.lockHolder != 0 && content.lockHolder != holder) return false;
    content.lockHolder = holder;
    return true;
}

FileIdentity MemoryFileSystem::IdentityOf(FileHandle file) { return {kVolume, HandleOf(file).file->number}; }

std::optional<FileIdentity> MemoryFileSystem::IdentityByPath(const std::string& path)
{
    const std::shared_ptr<File> file = Find(CheckedPath(path));
    if (!file) return std::nullopt;
    return FileIdentity{kVolume, file->number};
}

std::optional<FileIdentity> MemoryFileSystem::IdentityOfStandard(StandardStream) { return std::nullopt; }

std::string MemoryFileSystem::ResolvedPath(const std::string& path)
{
    // A path that names no file comes back as it was written, even when relative.
    return Find(CheckedPath(path)) ? AbsolutePath(path) : path;
}

std::string MemoryFileSystem::AbsolutePath(const std::string& path) { return FromRoot(path); }

CreatedFile MemoryFileSystem::CreateBeside(const std::string& path)
{
    const std::string absolute = AbsolutePath(CheckedPath(path));
    // For "roms/a.sav" the absolute path is "/roms/a.sav" and the slash is at 5, so the names
    // start with "/roms/.a.sav.".
    const std::size_t slash = absolute.rfind('/');
    // The hidden name the native file systems give it, beside the file.
    TemporaryNames names(absolute.substr(0, slash + 1) + "." + absolute.substr(slash + 1, 200) + ".");
    std::string candidate = names.Next();
    while (files_.contains(candidate)) candidate = names.Next();
    std::shared_ptr<File> file = NewFile({});
    files_[candidate] = file;
    return {NewHandle(std::move(file), FileAccess::ReadWrite), candidate};
}

void MemoryFileSystem::Replace(const std::string& from, const std::string& to)
{
    const auto source = files_.find(AbsolutePath(CheckedPath(from)));
    if (source == files_.end()) throw NotFound();
    // Taken out and erased before the target is assigned, so that replacing a path with itself
    // keeps the file. The number, lock and open handles go along with the File.
    std::shared_ptr<File> file = std::move(source->second);
    files_.erase(source);
    files_[AbsolutePath(CheckedPath(to))] = std::move(file);
}

void MemoryFileSystem::FlushFolderOf(const std::string&) {}

void MemoryFileSystem::Remove(const std::string& path)
{
    if (files_.erase(AbsolutePath(CheckedPath(path))) == 0) throw NotFound();
}

std::shared_ptr<MemoryFileSystem::File> MemoryFileSystem::Find(const std::string& path) const
{
    const auto found = files_.find(FromRoot(path));
    return found == files_.end() ? nullptr : found->second;
}

std::shared_ptr<MemoryFileSystem::File> MemoryFileSystem::NewFile(std::vector<std::uint8_t> bytes)
{
    // Numbers only count up, so a file put in another's place is told apart by its identity.
    return std::make_shared<File>(File{++lastFileNumber_, std::move(bytes)});
}

FileHandle MemoryFileSystem::NewHandle(std::shared_ptr<File> file, FileAccess access)
{
    // A closed handle's number is not given out again, so using it later fails in HandleOf instead
    // of reaching another file.
    handles_.emplace(++lastHandle_, Handle{std::move(file), access});
    return static_cast<FileHandle>(lastHandle_);
}

// The reference stays valid while other handles are added or closed, until this one is erased.
MemoryFileSystem::Handle& MemoryFileSystem::HandleOf(FileHandle file)
{
    const auto found = handles_.find(static_cast<std::uintptr_t>(file));
    if (found == handles_.end()) throw PlatformError(FailureReason::InputOutput, "Bad file descriptor");
    return found->second;
}

}  // namespace platform
