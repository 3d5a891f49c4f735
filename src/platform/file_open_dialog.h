// The system's file-open dialog, as the editor uses it: shown modally, it yields the
// full path of the file the user confirmed.
#pragma once

#include <optional>
#include <string>

namespace platform {

class FileOpenDialog {
public:
    virtual ~FileOpenDialog() = default;

    // Blocks until the dialog closes. The confirmed file's full path, or std::nullopt
    // when the user cancelled; PlatformError when the dialog cannot be shown.
    virtual std::optional<std::string> Show() = 0;
};

}  // namespace platform
