// The one exception type through which every platform service reports a failure, with a
// reason the editor can put into words for the user, and what failed where the reason
// needs it said.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

// What is at a path that is not a regular file, as a message names it.
enum class FileKind { Folder, Fifo, Device, Socket };

// Why something failed, as far as a user needs to know.
enum class FailureReason {
    NotFound,        // nothing is at the path (any more)
    NoPermission,    // the system refused the access: a read-only file, folder or medium
    InUse,           // another program holds the file open and shares no access of the kind asked for
    BeingChanged,    // another writer holds the lock that writers take while they change the file
    NotRegularFile,  // a folder, a device or a pipe
    OutsideFile,     // the bytes asked for do not lie wholly inside the file
    BadPath,         // a path the system cannot take, such as one with a NUL character
    BadNumber,       // a number that does not fit where it has to go
    BadOffset,       // an offset text that stands for no offset a file can have
    BadOdds,         // an odds text that stands for no odds
    InputOutput,     // anything else the system reported; what() holds its own words
};

class PlatformError : public std::runtime_error {
public:
    // `detail` is the system's message text for a failed system call, else a short
    // description.
    PlatformError(FailureReason reason, const std::string& detail) : std::runtime_error(detail), reason_(reason) {}

    // The bytes asked for from `offset` do not lie wholly inside the file, whose length is
    // `fileLength` where it was had; no offset when the file is too short as a whole.
    static PlatformError OutsideFile(const std::string& detail, std::optional<std::int64_t> offset,
                                     std::optional<std::int64_t> fileLength = std::nullopt)
    {
        PlatformError error(FailureReason::OutsideFile, detail);
        error.offset_ = offset;
        error.fileLength_ = fileLength;
        return error;
    }
    // The path reaches a `kind` of thing where a regular file is needed.
    static PlatformError NotRegular(FileKind kind)
    {
        constexpr const char* kWords[] = {"a folder", "a FIFO", "a device", "a socket"};
        PlatformError error(FailureReason::NotRegularFile,
                            std::string(kWords[static_cast<int>(kind)]) + ", not a regular file");
        error.kind_ = kind;
        return error;
    }
    // `offsetText`, as the user wrote it, stands for no offset a file can have.
    static PlatformError BadOffset(const std::string& detail, std::string offsetText)
    {
        PlatformError error(FailureReason::BadOffset, detail);
        error.offsetText_ = std::move(offsetText);
        return error;
    }
    // The text in odds box `box`, 0 for the first, stands for no odds.
    static PlatformError BadOdds(const std::string& detail, int box)
    {
        PlatformError error(FailureReason::BadOdds, detail);
        error.oddsBox_ = box;
        return error;
    }

    FailureReason Reason() const { return reason_; }
    // What failed, as far as the reason carries it; empty for the other reasons.
    std::optional<std::int64_t> Offset() const { return offset_; }
    std::optional<std::int64_t> FileLength() const { return fileLength_; }
    std::optional<int> OddsBox() const { return oddsBox_; }
    std::optional<FileKind> Kind() const { return kind_; }
    const std::string& OffsetText() const { return offsetText_; }

private:
    FailureReason reason_;
    std::optional<std::int64_t> offset_;
    std::optional<std::int64_t> fileLength_;
    std::optional<int> oddsBox_;
    std::optional<FileKind> kind_;
    std::string offsetText_;
};

}  // namespace platform
