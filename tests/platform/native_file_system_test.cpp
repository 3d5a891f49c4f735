// The system calls under the file service: what each answers, and the reason each failure
// carries, since the editor's notice is worded from it.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "harness/scoped_current_path.h"
#include "harness/temp_folder.h"
#include "harness/unprivileged.h"
#include "platform/native_file_system.h"
#include "platform/platform_error.h"

namespace {

using platform::FailureReason;
using platform::FileAccess;
using platform::NativeFileSystem;
using platform::PlatformError;

// The tests call NativeFileSystem directly on real files and check results, bytes on disk and
// failure reasons. ReasonOf is their common probe: it runs one call and turns a PlatformError into
// its reason, or gives std::nullopt when nothing was thrown, so success and failure can be
// compared in one expectation. Other exceptions pass through it and fail the test. A table of path
// kinds covers lookup and opening, and the later tests cover rights, positioned reads and writes,
// the words of an error, and relative paths.
std::optional<FailureReason> ReasonOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const PlatformError& error) {
        EXPECT_STRNE(error.what(), "") << "a failure without words";
        return error.Reason();
    }
    return std::nullopt;
}

// One kind of path with the outcome expected of each call. The path comes from a function because
// its file, folder or pipe has to be created inside a temporary folder that exists only once the
// case runs.
struct PathCase {
    const char* name;
    std::function<std::string(const harness::TempFolder&)> make;
    std::optional<FailureReason> lengthFails;  // std::nullopt: answers without a throw
    std::optional<FailureReason> openFails;
};

TEST(NativeFileSystem, EachKindOfPathFailsWithItsOwnReason)
{
    const std::vector<PathCase> cases = {
        {"a regular file",
         [](const auto& folder) {
             return folder.Write("rom.nes", {1, 2, 3});
         },
         {},
         {}},
        {"no file", [](const auto& folder) { return folder.PathOf("missing.nes"); }, {}, {}},
        {"below a file", [](const auto& folder) { return folder.Write("rom.nes", {1}) + "/x"; }, {}, {}},
        {"a folder",
         [](const auto& folder) {
             std::filesystem::create_directory(folder.Path() / "dir.nes");
             return folder.PathOf("dir.nes");
         },
         FailureReason::NotRegularFile, FailureReason::NotRegularFile},
#ifdef _WIN32
        {"a device", [](const auto&) { return std::string("NUL"); }, FailureReason::NotRegularFile,
         FailureReason::NotRegularFile},
        {"a name the system cannot take", [](const auto& folder) { return folder.PathOf("rom?.nes"); },
         FailureReason::BadPath, FailureReason::BadPath},
#else
        {"a named pipe",
         [](const auto& folder) {
             ::mkfifo(folder.PathOf("pipe.nes").c_str(), 0644);
             return folder.PathOf("pipe.nes");
         },
         FailureReason::NotRegularFile, FailureReason::NotRegularFile},
#endif
        {"a NUL character", [](const auto& folder) { return folder.Write("rom.nes", {1}) + std::string(1, '\0'); },
         FailureReason::BadPath, FailureReason::BadPath},
        {"a name too long", [](const auto&) { return std::string(5000, 'x'); }, FailureReason::BadPath,
         FailureReason::BadPath},
    };
    NativeFileSystem files;
    for (const PathCase& c : cases) {
        harness::TempFolder folder;
        const std::string path = c.make(folder);
        EXPECT_EQ(ReasonOf([&] { files.LengthByPath(path); }), c.lengthFails) << c.name;
        EXPECT_EQ(ReasonOf([&] {
                      if (const auto opened = files.Open(path, FileAccess::ReadWrite)) files.Close(opened->handle);
                  }),
                  c.openFails)
            << c.name;
    }
}

#ifndef _WIN32
// Finding out that a path is a FIFO must not open it: a writer waiting at its other end
// would go on, and be ended by SIGPIPE once the FIFO is closed again.
TEST(NativeFileSystem, AFifoIsNamedAsOneWithoutReleasingItsWaitingWriter)
{
    harness::TempFolder folder;
    const std::string fifo = folder.PathOf("pipe.nes");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0) << std::strerror(errno);
    const pid_t writer = ::fork();
    if (writer == 0) {
        const int descriptor = ::open(fifo.c_str(), O_WRONLY);
        ::_exit(descriptor >= 0 && ::write(descriptor, "data", 4) == 4 ? 0 : 1);
    }
    ASSERT_GT(writer, 0);
    // Time for the writer to reach its open and wait there.
    ::usleep(200'000);
    NativeFileSystem files;
    for (const FileAccess access : {FileAccess::ReadOnly, FileAccess::ReadWrite}) {
        try {
            files.Open(fifo, access);
            ADD_FAILURE() << "the FIFO opened";
        } catch (const PlatformError& error) {
            EXPECT_EQ(error.Kind(), platform::FileKind::Fifo);
            EXPECT_STREQ(error.what(), "a FIFO, not a regular file");
        }
    }
    EXPECT_EQ(ReasonOf([&] { files.LengthByPath(fifo); }), FailureReason::NotRegularFile);
    // A released writer would have written and died of SIGPIPE within this time.
    ::usleep(200'000);
    int status = 0;
    EXPECT_EQ(::waitpid(writer, &status, WNOHANG), 0) << "the writer went on";
    // Without blocking, so that a writer gone already cannot hang the test.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    pollfd ready{reader, POLLIN, 0};
    char data[8] = {};
    EXPECT_EQ(::poll(&ready, 1, 10'000), 1);
    EXPECT_EQ(::read(reader, data, sizeof data), 4);
    ::close(reader);
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer status " << status;
}
#endif

TEST(NativeFileSystem, AReadOnlyFileOpensForReadingOnlyAndRefusesWritingAsNoPermission)
{
    harness::TempFolder folder;
    const std::string path = folder.Write("rom.nes", {1, 2, 3});
    harness::MakeReadOnly(path);
    // A privileged user such as root may write to a file whatever its permission bits say, so the
    // refusal can be seen only without those rights.
    const bool refused = harness::RunUnprivileged([&] {
        NativeFileSystem files;
        const auto reading = files.Open(path, FileAccess::ReadOnly);
        // Reading must work first; otherwise a file that could not be opened at all would pass for
        // one that merely refuses writing.
        if (!reading) return false;
        files.Close(reading->handle);
        return ReasonOf([&] { files.Open(path, FileAccess::ReadWrite); }) == FailureReason::NoPermission;
    });
    EXPECT_TRUE(refused);
}

TEST(NativeFileSystem, PositionedCallsCountWhatTheyMovedAndTheEndOfTheFileReadsAsNothing)
{
    harness::TempFolder folder;
    const std::string path = folder.Write("rom.nes", {1, 2, 3, 4, 5});
    NativeFileSystem files;
    EXPECT_EQ(files.LengthByPath(path), 5);
    const auto opened = files.Open(path, FileAccess::ReadWrite);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->length, 5);

    std::vector<std::uint8_t> bytes(4);
    // Four bytes are asked for at offset 3 of a five-byte file, so only the last two, 4 and 5,
    // arrive. The count tells how much of the buffer is valid. At offset 5, the exact end, the
    // count is 0 and nothing is thrown.
    EXPECT_EQ(files.ReadAt(opened->handle, 3, bytes), 2u);
    EXPECT_EQ(bytes[0], 4);
    EXPECT_EQ(bytes[1], 5);
    EXPECT_EQ(files.ReadAt(opened->handle, 5, bytes), 0u);
    const std::vector<std::uint8_t> patch = {9, 8};
    // The patch covers offsets 1 and 2, turning {1, 2, 3, 4, 5} into {1, 9, 8, 4, 5}. The negative
    // offsets below must leave that result untouched, as the final read of the whole file
    // confirms.
    EXPECT_EQ(files.WriteAt(opened->handle, 1, patch), 2u);
    EXPECT_EQ(ReasonOf([&] { files.ReadAt(opened->handle, -1, bytes); }), FailureReason::OutsideFile);
    EXPECT_EQ(ReasonOf([&] { files.WriteAt(opened->handle, -1, patch); }), FailureReason::OutsideFile);
    files.Flush(opened->handle);
    files.Close(opened->handle);
    EXPECT_EQ(harness::ReadWholeFile(path), (std::vector<std::uint8_t>{1, 9, 8, 4, 5}));
}

TEST(NativeFileSystem, AFailedCallCarriesTheSystemsOwnWords)
{
    harness::TempFolder folder;
    NativeFileSystem files;
    // A handle of this process's own that it has just closed: no other part can own it.
    const auto opened = files.Open(folder.Write("rom.nes", {1}), FileAccess::ReadOnly);
    ASSERT_TRUE(opened);
    files.Close(opened->handle);
    // Nothing may open a file between the close above and the uses below: the system can give the
    // same handle value out again, and these calls would then act on a live file.
    const platform::FileHandle closed = opened->handle;
#ifdef _WIN32
    char message[256] = {};
    ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, ERROR_INVALID_HANDLE, 0,
                     message, sizeof message, nullptr);
    const std::string words = message;
#else
    const std::string words = std::strerror(EBADF);
#endif
    try {
        files.Close(closed);
        ADD_FAILURE() << "closing a handle that is not open succeeded";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.Reason(), FailureReason::InputOutput);
        // Windows ends its words with a full stop and a line break, which the error leaves off.
        const std::string what = error.what();
        EXPECT_FALSE(what.empty());
        // Only as many characters as the error holds are compared, so trailing ones may be
        // missing. An empty text would match any words, hence the check before it.
        EXPECT_EQ(words.substr(0, what.size()), what);
    }
    EXPECT_EQ(ReasonOf([&] { files.Flush(closed); }), FailureReason::InputOutput);
}

// A relative path is taken from the working folder as it stands, in whichever form it was
// typed; an absolute one and an empty one come back unchanged, and nothing needs to exist.
TEST(NativeFileSystem, AbsolutePathJoinsARelativePathToTheWorkingFolder)
{
    harness::TempFolder folder;
    // Declared after the folder, so it is destroyed first, while the folder still exists.
    const harness::ScopedCurrentPath inFolder(folder.Path());
    // Asked of the system after the change, because it may spell the folder differently from the
    // path that was set, for instance with links resolved.
    const std::filesystem::path working = std::filesystem::current_path();
    NativeFileSystem files;
    const struct {
        const char* path;
        const char* within;  // where in the working folder it leads
    } cases[] = {
        {"rom.nes", "rom.nes"},
        {"./rom.nes", "rom.nes"},
        {".//./sub/rom.nes", "sub/rom.nes"},
        {"sub/missing file.nes", "sub/missing file.nes"},
        {".", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::filesystem::path absolute = harness::PathFromUtf8(files.AbsolutePath(c.path));
        EXPECT_TRUE(absolute.is_absolute());
        // Joining an empty path would add a trailing separator, and the result would no longer
        // equal the working folder, so "." is compared with the folder itself.
        EXPECT_EQ(absolute, *c.within ? working / harness::PathFromUtf8(c.within) : working);
    }
    const std::string elsewhere = folder.PathOf("elsewhere/rom.nes");
    EXPECT_EQ(files.AbsolutePath(elsewhere), elsewhere);
    EXPECT_EQ(files.AbsolutePath(""), "");
}

}  // namespace
