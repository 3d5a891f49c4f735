// The bare system calls that the path check and the save cannot avoid, with nothing
// around them: the floor each operation's time is compared with.
#pragma once

#include <cstdint>
#include <span>

namespace bench {

// A size query by path; true when `path` names something.
bool FloorSizeQuery(const char* path);

// A size query by path, open for reading, the open file's length, an 8-byte positioned
// read at `offset`, close. False when any of them fails.
bool FloorPathCheck(const char* path, std::int64_t offset, std::span<std::uint8_t, 8> bytes);

// Open for reading and writing, the open file's length, an 8-byte positioned read of the
// bytes to be replaced (kept to put back if the write fails), an 8-byte positioned write at
// `offset`, the flush of the file's data to the disk, close. False when any of them fails.
bool FloorSave(const char* path, std::int64_t offset, std::span<const std::uint8_t, 8> bytes);

}  // namespace bench
