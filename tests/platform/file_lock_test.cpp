// The lock that keeps cooperating writers apart, and the identity that tells whether two
// names reach one file: through the real file system, since both rest on the system's rules.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "harness/temp_folder.h"
#include "platform/native_file_system.h"
#include "platform/open_file.h"
#include "platform/platform_error.h"

namespace {

using namespace std::chrono_literals;
using platform::FileAccess;
using platform::NativeFileSystem;
using platform::OpenedFile;
using platform::OpenFile;

// Throws because gtest's ASSERT macros work only in functions returning void. A missing file,
// which Open reports as nullopt, then ends the calling test. The tests pass the returned handle to
// Close themselves.
OpenedFile OpenOrFail(NativeFileSystem& files, const std::string& path, FileAccess access)
{
    const std::optional<OpenedFile> opened = files.Open(path, access);
    if (!opened) throw std::runtime_error("no file at " + path);
    return *opened;
}

// All three handles belong to one process, so the lock has to be tied to the handle. A lock owned
// by the process, as POSIX record locks are, would let the second and third TryLock succeed.
TEST(FileLock, OneHandleHoldsItUntilClosedWhileOthersStillReadAndWrite)
{
    harness::TempFolder folder;
    const std::string path = folder.Write("rom.nes", {1, 2, 3, 4});
    NativeFileSystem files;
    const OpenedFile holder = OpenOrFail(files, path, FileAccess::ReadWrite);
    const OpenedFile writer = OpenOrFail(files, path, FileAccess::ReadWrite);
    const OpenedFile reader = OpenOrFail(files, path, FileAccess::ReadOnly);

    EXPECT_TRUE(files.TryLock(holder.handle));
    EXPECT_FALSE(files.TryLock(writer.handle));
    EXPECT_FALSE(files.TryLock(reader.handle)) << "a handle for reading takes the same lock";

    // The lock binds only those who ask for it: a program that does not is never refused.
    const std::vector<std::uint8_t> patch = {9};
    // One byte at offset 1 turns 1, 2, 3, 4 into 1, 9, 3, 4. The write goes through a handle that
    // was just refused the lock, and a third handle sees the result.
    EXPECT_EQ(files.WriteAt(writer.handle, 1, patch), 1u);
    std::vector<std::uint8_t> bytes(4);
    EXPECT_EQ(files.ReadAt(reader.handle, 0, bytes), 4u);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 9, 3, 4}));

    files.Close(holder.handle);
    // An earlier refusal leaves the handle usable: it simply asks again once the holder has
    // closed.
    EXPECT_TRUE(files.TryLock(writer.handle));
    EXPECT_FALSE(files.TryLock(reader.handle));
    files.Close(writer.handle);
    files.Close(reader.handle);
}

TEST(FileLock, ReadersShareTheLockAndKeepAWriterOutAsAWriterKeepsThemOut)
{
    harness::TempFolder folder;
    const std::string path = folder.Write("rom.nes", {1, 2, 3, 4});
    NativeFileSystem files;
    const OpenedFile first = OpenOrFail(files, path, FileAccess::ReadOnly);
    const OpenedFile second = OpenOrFail(files, path, FileAccess::ReadOnly);
    const OpenedFile writer = OpenOrFail(files, path, FileAccess::ReadWrite);

    EXPECT_TRUE(files.TryLockShared(first.handle));
    EXPECT_TRUE(files.TryLockShared(second.handle));
    // Two shares are out here, so closing the first is not enough. The writer gets the lock only
    // after the second is closed too.
    EXPECT_FALSE(files.TryLock(writer.handle));
    files.Close(first.handle);
    EXPECT_FALSE(files.TryLock(writer.handle)) << "one reader still holds its share";
    files.Close(second.handle);
    EXPECT_TRUE(files.TryLock(writer.handle));

    // Opening succeeds while the writer holds the lock; only the request for a share is refused.
    const OpenedFile reader = OpenOrFail(files, path, FileAccess::ReadOnly);
    EXPECT_FALSE(files.TryLockShared(reader.handle));
    files.Close(writer.handle);
    EXPECT_TRUE(files.TryLockShared(reader.handle));
    files.Close(reader.handle);
}

TEST(FileLock, AWriterWaitsForTheLockThenGivesUpAsBeingChanged)
{
    harness::TempFolder folder;
    const std::string path = folder.Write("rom.nes", {1, 2, 3, 4});
    NativeFileSystem files;
    auto holder = OpenFile::OpenExisting(files, path, FileAccess::ReadWrite);
    auto waiter = OpenFile::OpenExisting(files, path, FileAccess::ReadWrite);
    ASSERT_TRUE(holder && waiter);
    // A wait of zero is enough here, since nobody holds the lock yet.
    holder->Lock(0ms);

    const auto start = std::chrono::steady_clock::now();
    try {
        waiter->Lock(300ms);
        ADD_FAILURE() << "took a lock another handle holds";
    } catch (const platform::PlatformError& error) {
        EXPECT_EQ(error.Reason(), platform::FailureReason::BeingChanged);
        EXPECT_STREQ(error.what(), "being changed by another program");
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    // The lower bound shows that the waiter did not give up early. The upper one is ten times the
    // wait, to leave room for a slow machine.
    EXPECT_GE(waited, 300ms);
    EXPECT_LT(waited, 3s);

    // Released within the wait: the waiter gets it, long before the wait is over.
    std::thread release([&] {
        // The pause lets the waiter below meet a lock that is still held, so that it has to wait
        // for the release.
        std::this_thread::sleep_for(100ms);
        holder->Close();
    });
    const auto second = std::chrono::steady_clock::now();
    EXPECT_NO_THROW(waiter->Lock(20s));
    // The thread uses holder by reference, and destroying a thread that was not joined ends the
    // process. EXPECT_NO_THROW catches a failed Lock, so this line is reached either way.
    release.join();
    // The release comes after about 100 ms. A waiter that slept through its whole 20 s before
    // trying again would break this bound.
    EXPECT_LT(std::chrono::steady_clock::now() - second, 10s);
}

TEST(FileIdentity, NamesOfOneFileAgreeAndOtherFilesDiffer)
{
    harness::TempFolder folder;
    const std::string rom = folder.Write("rom.nes", {1, 2, 3});
    // The copy has the same bytes as the first file, so an identity drawn from contents would
    // wrongly match.
    const std::string copy = folder.Write("copy.nes", {1, 2, 3});
    namespace fs = std::filesystem;
    fs::create_hard_link(harness::PathFromUtf8(rom), folder.Path() / "hard.nes");
    NativeFileSystem files;
    const OpenedFile opened = OpenOrFail(files, rom, FileAccess::ReadOnly);
    const platform::FileIdentity identity = files.IdentityOf(opened.handle);
    // The identity is a value that stays comparable after the handle it came from is closed.
    files.Close(opened.handle);

    EXPECT_EQ(files.IdentityByPath(rom), identity);
    EXPECT_EQ(files.IdentityByPath(folder.PathOf("hard.nes")), identity);
    EXPECT_NE(files.IdentityByPath(copy), identity);
    EXPECT_EQ(files.IdentityByPath(folder.PathOf("missing.nes")), std::nullopt);
#ifndef _WIN32
    fs::create_symlink(harness::PathFromUtf8(rom), folder.Path() / "link.nes");
    EXPECT_EQ(files.IdentityByPath(folder.PathOf("link.nes")), identity);
    // Both sides are resolved, since the temporary folder's own path may contain links. Comparing
    // with the plain path could then fail for an unrelated reason.
    EXPECT_EQ(files.ResolvedPath(folder.PathOf("link.nes")), files.ResolvedPath(rom));
    // With nothing to resolve, the path comes back as it was given.
    EXPECT_EQ(files.ResolvedPath(folder.PathOf("missing.nes")), folder.PathOf("missing.nes"));
#endif
}

}  // namespace
