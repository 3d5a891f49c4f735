// The ROM file itself: the size test, and one record read or written in place at an
// offset. The file is open only inside each call and never created, deleted, truncated
// or lengthened: it is the user's own modified image, and a path that names no file, or an
// offset past its end, is a mistake to refuse, not a file to make or grow. Failures throw
// PlatformError.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/open_file.h"
#include "rom/casino_record.h"

namespace rom {

// Whether a file at `path` is long enough to be taken for a ROM image; false when no file
// is there. Throws when its length cannot be had (a folder, an unreachable path).
bool IsLongEnoughForRom(platform::FileSystem& files, const std::string& path);

// Whether a file of `length` bytes is long enough to be taken for a ROM image: the one
// rule of the editor and vorl-tables.
bool IsLongEnoughForRom(std::int64_t length);

// Throws PlatformError (OutsideFile, with the file's length and no offset) when the open
// `file` is too short to be taken for a ROM image, as it may have become since it was taken.
void RequireLongEnoughForRom(const platform::OpenFile& file);

// The record at `offset` in the open `file`; throws when it does not lie wholly inside.
CasinoRecord ReadRecordAt(const platform::OpenFile& file, std::int32_t offset);

// The record at `offset`. std::nullopt, touching nothing, when no file is at `path` or
// the file is empty. Opens for reading only, so a read-only ROM can be viewed. Throws
// when the record does not lie wholly inside the file.
std::optional<CasinoRecord> ReadRecord(platform::FileSystem& files, const std::string& path, std::int32_t offset);

// The `count` records that follow each other from `offset`, a whole match table, taken in
// one positioned read. std::nullopt, touching nothing, when no file is at `path` or the
// file is empty; throws when they do not all lie inside the file.
std::optional<std::vector<CasinoRecord>> ReadRecords(platform::FileSystem& files, const std::string& path,
                                                     std::int32_t offset, std::int32_t count);

// The `count` records that follow each other from `offset` in the open `file`, taken in one
// positioned read; throws when they do not all lie inside the file.
std::vector<CasinoRecord> ReadRecordsAt(const platform::OpenFile& file, std::int32_t offset, std::int32_t count);

// Writes all eight bytes of `record` at `offset` in one write and returns once they are on
// the disk. Throws, writing nothing, when no file is at `path`, the file is empty or cannot
// be written, or the record would not lie wholly inside it. When the write is short or
// fails, or the flush fails, it first writes the eight bytes that were there back, as far
// as the file takes them; a failing close is reported too, with the new record in place.
void WriteRecord(platform::FileSystem& files, const std::string& path, std::int32_t offset, const CasinoRecord& record);

// What a save found in the file before it wrote, and whether it wrote.
struct SaveOutcome {
    bool written = false;
    CasinoRecord before;
};

// The editor's save: WriteRecord, holding the lock cooperating writers share for the whole
// of it (waiting up to platform::kLockWait for it, then throwing with reason BeingChanged),
// and only while the record in the file is still `expected`, when one is given. When the
// file holds anything else it writes nothing and reports what it found. Throws, writing
// nothing, when the file is too short for a ROM image.
SaveOutcome SaveRecordInPlace(platform::FileSystem& files, const std::string& path, std::int32_t offset,
                              const CasinoRecord& record, const std::optional<CasinoRecord>& expected);

}  // namespace rom
