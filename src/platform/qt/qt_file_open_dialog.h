// The file-open dialog on QFileDialog: one dialog object, configured once for ".nes"
// files and shown again for every browse.
#pragma once

#include <QFileDialog>

#include "platform/file_open_dialog.h"

namespace platform {

// The name filter as given to QFileDialog; only its name, "NES Files...", is shown.
inline constexpr const char* kRomNameFilter = "NES Files... (*.nes)";
inline constexpr const char* kRomDefaultSuffix = "nes";

class QtFileOpenDialog final : public FileOpenDialog {
public:
    // The dialog is modal over `owner`, which also owns it.
    explicit QtFileOpenDialog(QWidget* owner);

    std::optional<std::string> Show() override;

    // The dialog itself, so that its settings can be checked.
    const QFileDialog& Dialog() const { return *dialog_; }

private:
    QFileDialog* dialog_;
};

}  // namespace platform
