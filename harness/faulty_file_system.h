// The real file system with faults on demand: reads and writes that stop short, writes that
// fail part-way, and a flush or close that fails, so tests can see what a load or a save
// makes of a real file.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "harness/pass_through_file_system.h"
#include "platform/platform_error.h"

namespace harness {

class FaultyFileSystem final : public PassThroughFileSystem {
public:
    // Each read fills at most this many bytes, as a read may.
    std::optional<std::size_t> readLimit;
    // Reads find nothing from this offset on, as when another program cuts the file short
    // after it was opened.
    std::optional<std::int64_t> readableLength;
    // Each write puts at most this many bytes into the file.
    std::optional<std::size_t> writeLimit;
    // The first write, after putting its bytes in, fails with this system error instead
    // of reporting its count; later writes (a restore) go through.
    std::optional<int> firstWriteError;
    std::optional<int> flushError;
    // The handle is released all the same, as a real close does.
    std::optional<int> closeError;

    // The calls made through open handles, in order: W write, F flush, C close; and those on
    // paths that make a replacement last: R rename, D folder flush.
    std::string calls;

    std::size_t ReadAt(platform::FileHandle file, std::int64_t offset, std::span<std::uint8_t> bytes) override
    {
        std::size_t count = std::min(bytes.size(), readLimit.value_or(bytes.size()));
        if (readableLength)
            count = std::min(count, static_cast<std::size_t>(std::max<std::int64_t>(0, *readableLength - offset)));
        return count == 0 ? 0 : PassThroughFileSystem::ReadAt(file, offset, bytes.first(count));
    }

    std::size_t WriteAt(platform::FileHandle file, std::int64_t offset, std::span<const std::uint8_t> bytes) override
    {
        const bool first = calls.find('W') == std::string::npos;
        calls += 'W';
        const std::size_t count = std::min(bytes.size(), writeLimit.value_or(bytes.size()));
        const std::size_t written = count == 0 ? 0 : PassThroughFileSystem::WriteAt(file, offset, bytes.first(count));
        if (first && firstWriteError) Fail(*firstWriteError);
        return written;
    }

    void Flush(platform::FileHandle file) override
    {
        calls += 'F';
        if (flushError) Fail(*flushError);
        PassThroughFileSystem::Flush(file);
    }

    void Close(platform::FileHandle file) override
    {
        calls += 'C';
        PassThroughFileSystem::Close(file);
        if (closeError) Fail(*closeError);
    }

    void Replace(const std::string& from, const std::string& to) override
    {
        calls += 'R';
        PassThroughFileSystem::Replace(from, to);
    }

    void FlushFolderOf(const std::string& path) override
    {
        calls += 'D';
        PassThroughFileSystem::FlushFolderOf(path);
    }

private:
    [[noreturn]] static void Fail(int error)
    {
        throw platform::PlatformError(platform::FailureReason::InputOutput, std::strerror(error));
    }
};

}  // namespace harness
