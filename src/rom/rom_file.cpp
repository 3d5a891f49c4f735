#include "rom/rom_file.h"

#include "platform/file_service.h"
#include "platform/platform_error.h"

namespace rom {
namespace {

using platform::FailureReason;
using platform::PlatformError;

void RequireRecordInside(const platform::OpenFile& file, std::int32_t offset)
{
    if (offset < 0 || static_cast<std::int64_t>(offset) + kRecordSize > file.Length()) {
        throw PlatformError(FailureReason::OutsideFile, "record does not lie inside the file", file.Length());
    }
}

}  // namespace

bool IsLongEnoughForRom(platform::FileSystem& files, const std::string& path)
{
    const std::optional<std::int64_t> length = files.LengthByPath(path);
    return length && *length >= kMinimumRomLength;
}

std::optional<CasinoRecord> ReadRecord(platform::FileSystem& files, const std::string& path, std::int32_t offset)
{
    auto file = platform::OpenFile::OpenExisting(files, path, platform::FileAccess::ReadOnly);
    if (!file || file->Length() == 0) return std::nullopt;
    RequireRecordInside(*file, offset);
    RecordBytes bytes{};
    file->ReadAt(offset, bytes);
    file->Close();
    return CasinoRecord::FromBytes(bytes);
}

void WriteRecord(platform::FileSystem& files, const std::string& path, std::int32_t offset, const CasinoRecord& record)
{
    auto file = platform::OpenFile::OpenExisting(files, path, platform::FileAccess::ReadWrite);
    if (!file) throw PlatformError(FailureReason::NotFound, "no file at the path");
    RequireRecordInside(*file, offset);
    file->WriteAt(offset, record.ToBytes());
    file->Close();
}

}  // namespace rom
