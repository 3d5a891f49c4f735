#include "rom/rom_file.h"

#include "platform/file_service.h"
#include "platform/platform_error.h"

namespace rom {
namespace {

void RequireRecordInside(const platform::OpenFile& file, std::int32_t offset)
{
    if (offset < 0) throw platform::PlatformError("negative record offset");
    if (static_cast<std::int64_t>(offset) + kRecordSize > file.Length()) {
        throw platform::PlatformError("record does not lie inside the file");
    }
}

}  // namespace

bool IsLongEnoughForRom(const std::string& path)
{
    const std::optional<std::int64_t> length = platform::FileLengthByPath(path);
    return length && *length >= kMinimumRomLength;
}

std::optional<CasinoRecord> ReadRecord(const std::string& path, std::int32_t offset)
{
    auto file = platform::OpenFile::OpenExisting(path, platform::FileAccess::ReadOnly);
    if (!file || file->Length() == 0) return std::nullopt;
    RequireRecordInside(*file, offset);
    RecordBytes bytes{};
    file->ReadAt(offset, bytes);
    file->Close();
    return CasinoRecord::FromBytes(bytes);
}

void WriteRecord(const std::string& path, std::int32_t offset, const CasinoRecord& record)
{
    auto file = platform::OpenFile::OpenExisting(path, platform::FileAccess::ReadWrite);
    if (!file) throw platform::PlatformError("no file at the path");
    if (file->Length() == 0) throw platform::PlatformError("the file is empty");
    RequireRecordInside(*file, offset);
    file->WriteAt(offset, record.ToBytes());
    file->Close();
}

}  // namespace rom
