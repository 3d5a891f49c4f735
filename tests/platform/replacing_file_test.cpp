// A file replaced whole: the new content appears at once under the old name, a failure
// anywhere on the way leaves the old file as it was, and no temporary file stays behind.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "harness/faulty_file_system.h"
#include "harness/pass_through_file_system.h"
#include "harness/temp_folder.h"
#include "platform/native_file_system.h"
#include "platform/platform_error.h"
#include "platform/replacing_file.h"

namespace {

using platform::PlatformError;

// Copies the characters without a terminating NUL, so "old" compares as exactly three bytes.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The real file system, with one of the calls a replacement makes failing as a full disk
// or a failing device reports it.
class FailingStep final : public harness::PassThroughFileSystem {
public:
    // At 0 no step fails and each call goes through to the real file system.
    char failing = 0;  // W a write, F the flush, C the close, R the rename

    // With 'W' set, half the bytes, rounded down, reach the file even on the call that then
    // throws, so the failure leaves partial content behind.
    std::size_t WriteAt(platform::FileHandle file, std::int64_t offset, std::span<const std::uint8_t> bytes) override
    {
        if (failing == 'W') {
            // As a full disk does: some bytes land, then the next write fails.
            const std::size_t some = PassThroughFileSystem::WriteAt(file, offset, bytes.first(bytes.size() / 2));
            // The write at offset 0 returns a short count instead of failing. A caller that goes
            // on with the rest comes back at a higher offset and fails there: of 31 bytes at
            // offset 0, 15 land, and the write at offset 15 throws.
            if (offset > 0) Fail(ENOSPC);
            return some;
        }
        return PassThroughFileSystem::WriteAt(file, offset, bytes);
    }
    void Flush(platform::FileHandle file) override
    {
        // Throws before the real flush with the handle still open, so the cleanup has an open file
        // to deal with.
        if (failing == 'F') Fail(EIO);
        PassThroughFileSystem::Flush(file);
    }
    void Close(platform::FileHandle file) override
    {
        // The real handle is closed before the failure is reported; throwing first would leak it.
        PassThroughFileSystem::Close(file);
        if (failing == 'C') Fail(EIO);
    }
    void Replace(const std::string& from, const std::string& to) override
    {
        // Fails before the real rename. Failing after it would have replaced the old content
        // already, and the test could not expect it back.
        if (failing == 'R') Fail(EACCES);
        PassThroughFileSystem::Replace(from, to);
    }

private:
    // The four steps share one failure reason; just the text differs, by the errno value given.
    [[noreturn]] static void Fail(int error)
    {
        throw PlatformError(platform::FailureReason::InputOutput, std::strerror(error));
    }
};

TEST(ReplacingFile, TheNewContentTakesTheOldNameOnlyAtCommit)
{
    harness::TempFolder folder;
    const std::string path = folder.Write("out.csv", Bytes("old"));
    // Taken once out.csv exists, so an equal set later means that no other name was left in the
    // folder.
    const std::set<std::string> before = folder.Entries();
    platform::NativeFileSystem files;
    {
        // The inner block destroys the replacement before the folder is listed, so what the
        // destructor does is covered too.
        platform::ReplacingFile file(files, path);
        file.Write("new ");
        file.Write("content");
        EXPECT_EQ(harness::ReadWholeFile(path), Bytes("old")) << "replaced before the commit";
        file.Commit();
    }
    EXPECT_EQ(harness::ReadWholeFile(path), Bytes("new content"));
    EXPECT_EQ(folder.Entries(), before);

    {
        // Goes out of scope without a commit: the destructor has to drop the new text and remove
        // its temporary file.
        platform::ReplacingFile abandoned(files, path);
        abandoned.Write("never");
    }
    EXPECT_EQ(harness::ReadWholeFile(path), Bytes("new content"));
    EXPECT_EQ(folder.Entries(), before) << "the temporary file of an abandoned replacement stayed";

    // No file has this name yet, so here the replacement has to create one.
    const std::string fresh = folder.PathOf("fresh.csv");
    {
        platform::ReplacingFile file(files, fresh);
        file.Write("made");
        file.Commit();
    }
    EXPECT_EQ(harness::ReadWholeFile(fresh), Bytes("made"));
}

TEST(ReplacingFile, TheContentIsOnTheDiskBeforeTheRenameAndTheRenameBeforeCommitReturns)
{
    harness::TempFolder folder;
    const std::string path = folder.Write("out.csv", Bytes("old"));
    harness::FaultyFileSystem files;
    // Still alive when the calls are compared, so the folder's flush cannot come from the
    // destructor.
    platform::ReplacingFile file(files, path);
    file.Write("new");
    file.Commit();
    // The order matters in a crash: a rename before the content is flushed could leave the name on
    // an empty file, and without the folder's flush the rename itself could be lost.
    EXPECT_EQ(files.calls, "WFCRD") << "write, flush, close, rename, flush the folder";
}

TEST(ReplacingFile, AFailureAtAnyStepLeavesTheOldFileWholeAndNoTemporaryFile)
{
    for (const char step : {'W', 'F', 'C', 'R'}) {
        harness::TempFolder folder;
        const std::string path = folder.Write("out.csv", Bytes("old content"));
        const std::set<std::string> before = folder.Entries();
        FailingStep files;
        files.failing = step;
        // The replacement is built inside the checked statement, so unwinding destroys it before
        // the folder is compared.
        EXPECT_THROW(
            {
                platform::ReplacingFile file(files, path);
                file.Write("first part of the new content, ");
                file.Write("and the rest of it");
                file.Commit();
            },
            PlatformError)
            << step;
        EXPECT_EQ(harness::ReadWholeFile(path), Bytes("old content")) << step;
        EXPECT_EQ(folder.Entries(), before) << step;
    }
}

#ifndef _WIN32
TEST(ReplacingFile, ALinkKeepsPointingAtTheFileAndItsRightsStay)
{
    namespace fs = std::filesystem;
    harness::TempFolder folder;
    fs::create_directory(folder.Path() / "data");
    const std::string target = folder.Write("data/out.csv", Bytes("old"));
    // Mode 0640 differs from the usual 0644 of a new file and the 0600 of a private temporary one,
    // so rights that were not carried over show.
    fs::permissions(harness::PathFromUtf8(target),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(harness::PathFromUtf8(target), folder.Path() / "link.csv");
    platform::NativeFileSystem files;
    {
        platform::ReplacingFile file(files, folder.PathOf("link.csv"));
        file.Write("new");
        file.Commit();
    }
    // A rename onto the link's own name would put a plain file in its place and leave the target
    // with the old text.
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "link.csv"));
    EXPECT_EQ(harness::ReadWholeFile(target), Bytes("new"));
    EXPECT_EQ(fs::status(harness::PathFromUtf8(target)).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(fs::directory_iterator(folder.Path() / "data")->path().filename(), "out.csv");
}
#endif

}  // namespace
