// The file system in memory answers each call as the native one does for a regular file:
// positioned reads and writes, the access a handle was opened with, one lock a file, and a
// file made beside another that takes its name in one step, while a handle open on the
// file it replaced still reads the old bytes.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/memory_file_system.h"
#include "platform/platform_error.h"

namespace {

using platform::FailureReason;
using platform::FileAccess;
using platform::MemoryFileSystem;
using platform::PlatformError;
using Bytes = std::vector<std::uint8_t>;

// Turns the outcome of a call into a value to compare: the reason of a PlatformError, or nullopt
// if nothing was thrown. Exceptions of other types pass through and fail the test.
std::optional<FailureReason> ReasonOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const PlatformError& error) {
        return error.Reason();
    }
    return std::nullopt;
}

TEST(MemoryFileSystem, ReadsAndWritesAtOffsetsAsARegularFile)
{
    MemoryFileSystem files;
    files.Put("rom.nes", {1, 2, 3, 4, 5});
    const auto opened = files.Open("rom.nes", FileAccess::ReadWrite);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->length, 5);

    std::array<std::uint8_t, 4> read{};
    // Four bytes are asked for at offset 3 of a five-byte file, so 5 - 3 = 2 arrive. Only those
    // two are checked.
    EXPECT_EQ(files.ReadAt(opened->handle, 3, read), 2u);
    EXPECT_EQ(read[0], 4);
    EXPECT_EQ(read[1], 5);
    // Reading at the end, or far beyond it, gives a count of 0 and no exception.
    EXPECT_EQ(files.ReadAt(opened->handle, 5, read), 0u);
    EXPECT_EQ(files.ReadAt(opened->handle, 900, read), 0u);

    const Bytes write{9, 8};
    // Overwrites in place: 1, 2, 3, 4, 5 becomes 1, 9, 8, 4, 5 and the length stays 5. The next
    // write starts at 7, so offsets 5 and 6 are filled with zeros and the length becomes 7 + 2 =
    // 9.
    EXPECT_EQ(files.WriteAt(opened->handle, 1, write), 2u);
    // Past the end: the gap reads as zeros.
    EXPECT_EQ(files.WriteAt(opened->handle, 7, write), 2u);
    files.Flush(opened->handle);
    files.Close(opened->handle);
    EXPECT_EQ(files.Bytes("rom.nes"), (Bytes{1, 9, 8, 4, 5, 0, 0, 9, 8}));
    EXPECT_EQ(files.LengthByPath("rom.nes"), 9);
}

TEST(MemoryFileSystem, AReadOnlyHandleRefusesWritesAndLeavesTheBytes)
{
    MemoryFileSystem files;
    files.Put("rom.nes", {1, 2, 3});
    const auto opened = files.Open("rom.nes", FileAccess::ReadOnly);
    ASSERT_TRUE(opened);
    const Bytes write{7};
    // Opening for reading succeeds; the refusal comes with the write itself.
    EXPECT_EQ(ReasonOf([&] { files.WriteAt(opened->handle, 0, write); }), FailureReason::NoPermission);
    EXPECT_EQ(files.Bytes("rom.nes"), (Bytes{1, 2, 3}));
}

// Each call is run against a file system holding just rom.nes with the single byte 1, and has to
// throw a PlatformError with this reason.
struct FailureCase {
    const char* name;
    std::function<void(MemoryFileSystem&)> call;
    FailureReason reason;
};

TEST(MemoryFileSystem, EachFailureHasTheNativeReason)
{
    // The path with a NUL is built with its length, 7 + 1 + 1 = 9. Without it the string would end
    // at the NUL, and the call would open the existing rom.nes without failing.
    const FailureCase cases[] = {
        {"remove of nothing", [](MemoryFileSystem& f) { f.Remove("gone.nes"); }, FailureReason::NotFound},
        {"replace from nothing", [](MemoryFileSystem& f) { f.Replace("gone.nes", "rom.nes"); },
         FailureReason::NotFound},
        {"a path with a NUL", [](MemoryFileSystem& f) { f.Open(std::string("rom.nes\0x", 9), FileAccess::ReadOnly); },
         FailureReason::BadPath},
        {"a negative offset",
         [](MemoryFileSystem& f) {
             // The handle is valid and the buffer has room, so the offset of -1 is the only thing
             // to refuse.
             std::array<std::uint8_t, 1> byte{};
             f.ReadAt(f.Open("rom.nes", FileAccess::ReadOnly)->handle, -1, byte);
         },
         FailureReason::OutsideFile},
        {"a write past the largest file",
         [](MemoryFileSystem& f) {
             const std::uint8_t byte = 7;
             // The end of this write, max - 1 + 1, still fits in 64 signed bits. The refusal
             // therefore cannot depend on the sum overflowing.
             f.WriteAt(f.Open("rom.nes", FileAccess::ReadWrite)->handle, std::numeric_limits<std::int64_t>::max() - 1,
                       std::span(&byte, 1));
         },
         FailureReason::InputOutput},
        {"a closed handle",
         [](MemoryFileSystem& f) {
             // The handle is kept in a variable so that it can be used again after Close. Flush
             // must then recognise it as no longer open.
             const auto handle = f.Open("rom.nes", FileAccess::ReadOnly)->handle;
             f.Close(handle);
             f.Flush(handle);
         },
         FailureReason::InputOutput},
    };
    for (const FailureCase& c : cases) {
        // A new file system for each case keeps the handles that some calls leave open from
        // affecting the next one.
        MemoryFileSystem files;
        files.Put("rom.nes", {1});
        EXPECT_EQ(ReasonOf([&] { c.call(files); }), c.reason) << c.name;
        // A failed call must leave the file as it was, which matters most for the refused write
        // and for the replace whose target is rom.nes.
        EXPECT_EQ(files.Bytes("rom.nes"), Bytes{1}) << c.name;
    }
}

// Asking about a missing file gives nullopt, while Remove and Replace on one throw NotFound.
// Callers can test for a file without catching anything.
TEST(MemoryFileSystem, NothingAtAPathIsAnAnswerNotAFailure)
{
    MemoryFileSystem files;
    EXPECT_EQ(files.LengthByPath("rom.nes"), std::nullopt);
    EXPECT_EQ(files.Open("rom.nes", FileAccess::ReadOnly), std::nullopt);
    EXPECT_EQ(files.IdentityByPath("rom.nes"), std::nullopt);
    EXPECT_EQ(files.Bytes("rom.nes"), std::nullopt);
    // A missing file's path comes back unchanged, still relative. Once the file exists, the same
    // call gives the absolute /rom.nes.
    EXPECT_EQ(files.ResolvedPath("rom.nes"), "rom.nes");
    EXPECT_EQ(files.IdentityOfStandard(platform::StandardStream::Output), std::nullopt);
}

TEST(MemoryFileSystem, NamesOfOneFileAgreeAndOtherFilesDiffer)
{
    MemoryFileSystem files;
    files.Put("rom.nes", {1});
    // Holds the same byte as rom.nes, so equal contents must not make two files one.
    files.Put("/other.nes", {1});
    EXPECT_EQ(files.AbsolutePath("rom.nes"), "/rom.nes");
    EXPECT_EQ(files.AbsolutePath("./rom.nes"), "/rom.nes");
    EXPECT_EQ(files.ResolvedPath("rom.nes"), "/rom.nes");
    const auto identity = files.IdentityByPath("rom.nes");
    // Stops the test here if there is no identity, because it is dereferenced below.
    ASSERT_TRUE(identity);
    EXPECT_EQ(files.IdentityByPath("/rom.nes"), identity);
    EXPECT_EQ(files.IdentityByPath("./rom.nes"), identity);
    EXPECT_EQ(files.IdentityOf(files.Open("rom.nes", FileAccess::ReadOnly)->handle), *identity);
    EXPECT_NE(files.IdentityByPath("other.nes"), identity);
}

TEST(MemoryFileSystem, OneHandleHoldsTheLockUntilItCloses)
{
    MemoryFileSystem files;
    files.Put("rom.nes", {1});
    const auto first = files.Open("rom.nes", FileAccess::ReadWrite)->handle;
    const auto second = files.Open("rom.nes", FileAccess::ReadWrite)->handle;
    EXPECT_TRUE(files.TryLock(first));
    // The holder may ask again and is told yes. The requests are not counted: a single Close below
    // frees the lock after two successful calls.
    EXPECT_TRUE(files.TryLock(first));
    EXPECT_FALSE(files.TryLock(second));
    files.Close(first);
    EXPECT_TRUE(files.TryLock(second));
}

TEST(MemoryFileSystem, AFileMadeBesideTakesTheNameWhileAnOpenHandleKeepsTheOldFile)
{
    MemoryFileSystem files;
    files.Put("saves/rom.nes", {1, 2});
    // Opened before the replacement, and kept open to show which file it goes on reading.
    const auto old = files.Open("saves/rom.nes", FileAccess::ReadOnly)->handle;

    // The new file starts empty, in the target's folder, under a hidden name derived from the
    // target's. It is filled and closed before Replace, so the target's name never leads to a
    // half-written file.
    const platform::CreatedFile created = files.CreateBeside("saves/rom.nes");
    EXPECT_TRUE(created.path.starts_with("/saves/.rom.nes.")) << created.path;
    EXPECT_EQ(files.LengthByPath(created.path), 0);
    const Bytes write{5, 6, 7};
    files.WriteAt(created.handle, 0, write);
    files.Close(created.handle);
    files.Replace(created.path, "saves/rom.nes");

    EXPECT_EQ(files.Bytes("saves/rom.nes"), write);
    // Replace moves the file, so its temporary name is gone and needs no Remove.
    EXPECT_EQ(files.LengthByPath(created.path), std::nullopt);
    std::array<std::uint8_t, 4> read{};
    // Two bytes out of the four asked for is the old file's length; the new file would have given
    // three.
    EXPECT_EQ(files.ReadAt(old, 0, read), 2u);
    EXPECT_EQ(read[0], 1);

    files.Remove("saves/rom.nes");
    EXPECT_EQ(files.Bytes("saves/rom.nes"), std::nullopt);
}

}  // namespace
