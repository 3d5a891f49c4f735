#include "platform/replacing_file.h"

#include <span>
#include <utility>

#include "platform/platform_error.h"

namespace platform {

ReplacingFile::ReplacingFile(FileSystem& files, const std::string& path)
    : files_(files), target_(files.ResolvedPath(path))
{
    // A device or a pipe cannot be renamed over: a new file would take its name.
    files_.LengthByPath(target_);
    CreatedFile created = files_.CreateBeside(target_);
    handle_ = created.handle;
    temporary_ = std::move(created.path);
    ownerNotKept_ = std::move(created.ownerNotKept);
}

ReplacingFile::~ReplacingFile()
{
    if (committed_) return;
    try {
        if (handle_) files_.Close(*std::exchange(handle_, std::nullopt));
    } catch (const PlatformError&) {
        // The handle is released all the same; the failure that ends the write is reported.
    }
    try {
        files_.Remove(temporary_);
    } catch (const PlatformError&) {
        // Left behind under its hidden name; nothing else can be done about it here.
    }
}

void ReplacingFile::Write(std::string_view bytes)
{
    const auto data = std::as_bytes(std::span(bytes.data(), bytes.size()));
    std::span<const std::uint8_t> rest(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
    while (!rest.empty()) {
        const std::size_t written = files_.WriteAt(*handle_, length_, rest);
        if (written == 0) throw PlatformError(FailureReason::InputOutput, "the file takes no more bytes");
        length_ += static_cast<std::int64_t>(written);
        rest = rest.subspan(written);
    }
}

void ReplacingFile::Commit()
{
    files_.Flush(*handle_);
    files_.Close(*std::exchange(handle_, std::nullopt));
    files_.Replace(temporary_, target_);
    committed_ = true;
    files_.FlushFolderOf(target_);
}

}  // namespace platform
