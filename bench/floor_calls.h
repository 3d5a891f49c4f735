// The bare system calls that the path check and the save cannot avoid, with nothing
// around them: the floor each operation's time is compared with.
#pragma once

#include <cstdint>
#include <span>

namespace bench {

// With `typeFirst`, each check first asks for the type by the path, which a check needs in
// order to refuse a FIFO without opening it (an open would release its waiting writer).

// Open for reading and, where that finds a file, its length and close: all a path check
// needs to reject a path that names nothing or a file too short. True when it opened.
bool FloorRejectedCheck(const char* path, bool typeFirst = false);

// Open for reading, the open file's length, a positioned read of the 16-byte iNES header
// (which an accepted file must carry), an 8-byte positioned read at `offset`, close. False
// when any of them fails.
bool FloorPathCheck(const char* path, std::int64_t offset, std::span<std::uint8_t, 8> bytes, bool typeFirst = false);

// Open for reading and writing, an 8-byte positioned read of the bytes to be replaced
// (kept to put back if the write fails, and compared with the record shown), an 8-byte
// positioned write at `offset`, the flush of the file's data to the disk, close; with
// `lock`, the writers' lock taken after the open and released before the close. False when
// any of them fails.
bool FloorSave(const char* path, std::int64_t offset, std::span<const std::uint8_t, 8> bytes, bool lock);

}  // namespace bench
