#include "rom/rom_file.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "platform/open_file.h"
#include "platform/platform_error.h"

namespace rom {
namespace {

using platform::FailureReason;
using platform::PlatformError;

void RequireRecordsInside(const platform::OpenFile& file, std::int32_t offset, std::int32_t count)
{
    if (count < 0) throw PlatformError(FailureReason::BadNumber, "negative record count");
    if (offset < 0 ||
        static_cast<std::int64_t>(offset) + static_cast<std::int64_t>(count) * kRecordSize > file.Length()) {
        throw PlatformError::OutsideFile("record does not lie inside the file", offset, file.Length());
    }
}

// Puts `old` back where a failed save may have changed it, and onto the disk: as much as
// the file takes. Its own failures go unreported; the save's failure is the one that counts.
void RestoreQuietly(platform::OpenFile& file, std::int32_t offset, std::span<const std::uint8_t> old) noexcept
{
    try {
        std::size_t done = 0;
        while (done < old.size()) {
            const std::size_t written = file.WriteAt(offset + static_cast<std::int64_t>(done), old.subspan(done));
            if (written == 0) break;
            done += written;
        }
        file.Flush();
    } catch (const PlatformError&) {
        // Nothing more can be done through this handle.
    }
}

// Writes `record` over `old` at `offset` of the open `file` and onto the disk, putting `old`
// back where it fails; closes the file.
void WriteOver(platform::OpenFile& file, std::int32_t offset, const RecordBytes& old, const CasinoRecord& record)
{
    const RecordBytes bytes = record.ToBytes();
    // How much of the record may differ from `old` in the file if the save fails: all of
    // it unless a write says how far it got.
    std::size_t changed = bytes.size();
    try {
        const std::size_t written = file.WriteAt(offset, bytes);
        if (written != bytes.size()) {
            changed = written;
            throw PlatformError(FailureReason::InputOutput, "the file took only " + std::to_string(written) + " of " +
                                                                std::to_string(bytes.size()) + " bytes");
        }
        file.Flush();
    } catch (const PlatformError&) {
        RestoreQuietly(file, offset, std::span(old).first(changed));
        throw;
    }
    // The handle is gone even when this throws; by then the record is on the disk, so a
    // failure here is reported but leaves nothing to put back.
    file.Close();
}

platform::OpenFile OpenForWriting(platform::FileSystem& files, const std::string& path)
{
    auto file = platform::OpenFile::OpenExisting(files, path, platform::FileAccess::ReadWrite);
    if (!file) throw PlatformError(FailureReason::NotFound, "no file at the path");
    return std::move(*file);
}

}  // namespace

bool IsLongEnoughForRom(platform::FileSystem& files, const std::string& path)
{
    const std::optional<std::int64_t> length = files.LengthByPath(path);
    return length && IsLongEnoughForRom(*length);
}

bool IsLongEnoughForRom(std::int64_t length) { return length >= kMinimumRomLength; }

void RequireLongEnoughForRom(const platform::OpenFile& file)
{
    if (!IsLongEnoughForRom(file.Length())) {
        throw PlatformError::OutsideFile("too short for a ROM image", std::nullopt, file.Length());
    }
}

CasinoRecord ReadRecordAt(const platform::OpenFile& file, std::int32_t offset)
{
    RequireRecordsInside(file, offset, 1);
    RecordBytes bytes{};
    file.ReadAt(offset, bytes);
    return CasinoRecord::FromBytes(bytes);
}

std::optional<CasinoRecord> ReadRecord(platform::FileSystem& files, const std::string& path, std::int32_t offset)
{
    auto file = platform::OpenFile::OpenExisting(files, path, platform::FileAccess::ReadOnly);
    if (!file || file->Length() == 0) return std::nullopt;
    const CasinoRecord record = ReadRecordAt(*file, offset);
    file->Close();
    return record;
}

std::optional<std::vector<CasinoRecord>> ReadRecords(platform::FileSystem& files, const std::string& path,
                                                     std::int32_t offset, std::int32_t count)
{
    auto file = platform::OpenFile::OpenExisting(files, path, platform::FileAccess::ReadOnly);
    if (!file || file->Length() == 0) return std::nullopt;
    std::vector<CasinoRecord> records = ReadRecordsAt(*file, offset, count);
    file->Close();
    return records;
}

std::vector<CasinoRecord> ReadRecordsAt(const platform::OpenFile& file, std::int32_t offset, std::int32_t count)
{
    RequireRecordsInside(file, offset, count);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count) * kRecordSize);
    file.ReadAt(offset, bytes);
    std::vector<CasinoRecord> records;
    records.reserve(static_cast<std::size_t>(count));
    for (auto at = bytes.begin(); at != bytes.end(); at += kRecordSize) {
        RecordBytes recordBytes{};
        std::copy(at, at + kRecordSize, recordBytes.begin());
        records.push_back(CasinoRecord::FromBytes(recordBytes));
    }
    return records;
}

void WriteRecord(platform::FileSystem& files, const std::string& path, std::int32_t offset, const CasinoRecord& record)
{
    platform::OpenFile file = OpenForWriting(files, path);
    RequireRecordsInside(file, offset, 1);
    RecordBytes old{};
    file.ReadAt(offset, old);
    WriteOver(file, offset, old, record);
}

SaveOutcome SaveRecordInPlace(platform::FileSystem& files, const std::string& path, std::int32_t offset,
                              const CasinoRecord& record, const std::optional<CasinoRecord>& expected)
{
    platform::OpenFile file = OpenForWriting(files, path);
    // Taken before the old bytes are read, so that no other writer comes between the
    // comparison and the write.
    file.Lock();
    RequireLongEnoughForRom(file);
    RequireRecordsInside(file, offset, 1);
    RecordBytes old{};
    file.ReadAt(offset, old);
    const CasinoRecord before = CasinoRecord::FromBytes(old);
    if (expected && before != *expected) return {false, before};
    WriteOver(file, offset, old, record);
    return {true, before};
}

}  // namespace rom
