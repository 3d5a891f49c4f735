// A save writes the whole record or leaves it as it was, and is on the disk before it
// counts as done: every way the write, the flush or the close can fail, on a real file.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "harness/faulty_file_system.h"
#include "harness/host_skips.h"
#include "harness/temp_folder.h"
#include "platform/native_file_system.h"
#include "platform/platform_error.h"
#include "rom/rom_file.h"

namespace {

constexpr std::int32_t kOffset = 16;
const rom::CasinoRecord kNewRecord{{0x00, 0xFF, 0xC3, 0x30}, {0xFF, 0x00, 0x80, 0x7F}};

std::vector<std::uint8_t> Original()
{
    std::vector<std::uint8_t> bytes(64);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return bytes;
}

std::vector<std::uint8_t> WithNewRecord()
{
    auto bytes = Original();
    const auto record = kNewRecord.ToBytes();
    std::copy(record.begin(), record.end(), bytes.begin() + kOffset);
    return bytes;
}

std::size_t OpenDescriptors()
{
#ifdef _WIN32
    DWORD handles = 0;
    ::GetProcessHandleCount(::GetCurrentProcess(), &handles);
    return handles;
#else
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
#endif
}

struct FaultCase {
    const char* name;
    std::optional<std::size_t> writeLimit;
    std::optional<int> firstWriteError;
    std::optional<int> flushError;
    std::optional<int> closeError;
    bool fails;
    bool newRecordInFile;  // else every byte is as before
    const char* calls;     // W write, F flush, C close
};

TEST(RecordWrite, AFailedSaveLeavesTheOldRecordWhereverItCanBePutBack)
{
    const std::vector<FaultCase> cases = {
        {"a whole write", {}, {}, {}, {}, false, true, "WFC"},
        {"a write that stops after 3 bytes", 3, {}, {}, {}, true, false, "WWFC"},
        {"a write that stops after 7 bytes", 7, {}, {}, {}, true, false, "WWFC"},
        {"a write that writes nothing", 0, {}, {}, {}, true, false, "WFC"},
        {"a write that fails with ENOSPC after 5 bytes", 5, ENOSPC, {}, {}, true, false, "WWWFC"},
        {"a write that fails with EIO", {}, EIO, {}, {}, true, false, "WWFC"},
        {"a flush that fails with EIO", {}, {}, EIO, {}, true, false, "WFWFC"},
        {"a close that fails with EIO", {}, {}, {}, EIO, true, true, "WFC"},
    };
    for (const FaultCase& c : cases) {
        harness::TempFolder folder;
        const std::string path = folder.Write("rom.nes", Original());
        harness::FaultyFileSystem files;
        files.writeLimit = c.writeLimit;
        files.firstWriteError = c.firstWriteError;
        files.flushError = c.flushError;
        files.closeError = c.closeError;
        const std::size_t descriptors = OpenDescriptors();

        bool failed = false;
        try {
            rom::WriteRecord(files, path, kOffset, kNewRecord);
        } catch (const platform::PlatformError& error) {
            failed = true;
            EXPECT_EQ(error.Reason(), platform::FailureReason::InputOutput) << c.name;
        }
        EXPECT_EQ(failed, c.fails) << c.name;
        EXPECT_EQ(harness::ReadWholeFile(path), c.newRecordInFile ? WithNewRecord() : Original()) << c.name;
        EXPECT_EQ(files.calls, c.calls) << c.name;
        EXPECT_EQ(OpenDescriptors(), descriptors) << c.name << ": a descriptor was left open";
    }
}

#ifndef _WIN32
// A file size limit that falls inside the record makes the system's own write short.
TEST(RecordWrite, ARealShortWriteUnderAFileSizeLimitIsPutBack)
{
    VORL_SKIP_WITHOUT_PROCESSES();
    harness::TempFolder folder;
    const std::string path = folder.Write("rom.nes", Original());
    const std::string scratch = folder.Write("scratch.nes", Original());
    constexpr rlim_t kLimit = kOffset + 3;

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Past the limit the system also sends SIGXFSZ, which would end the process.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{kLimit, kLimit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(10);
        // The limit must cut a plain write short, or this test would prove nothing.
        const int descriptor = ::open(scratch.c_str(), O_RDWR);
        const auto bytes = kNewRecord.ToBytes();
        if (::pwrite(descriptor, bytes.data(), bytes.size(), kOffset) != 3) ::_exit(11);
        ::close(descriptor);
        platform::NativeFileSystem files;
        try {
            rom::WriteRecord(files, path, kOffset, kNewRecord);
        } catch (const platform::PlatformError&) {
            ::_exit(0);
        }
        ::_exit(12);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no limit, 11: the write was not short, 12: the save did not fail";
    EXPECT_EQ(harness::ReadWholeFile(path), Original());
}
#endif

}  // namespace
