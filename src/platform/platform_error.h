// The one exception type through which every platform service reports a failure, with a
// reason the editor can put into words for the user.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace platform {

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
    InputOutput,     // anything else the system reported; what() holds its own words
};

class PlatformError : public std::runtime_error {
public:
    // `detail` is the system's message text for a failed system call, else a short
    // description; `fileLength` is the file's length where it explains the failure.
    PlatformError(FailureReason reason, const std::string& detail, std::optional<std::int64_t> fileLength = {})
        : std::runtime_error(detail), reason_(reason), fileLength_(fileLength)
    {
    }

    FailureReason Reason() const { return reason_; }
    std::optional<std::int64_t> FileLength() const { return fileLength_; }

private:
    FailureReason reason_;
    std::optional<std::int64_t> fileLength_;
};

}  // namespace platform
