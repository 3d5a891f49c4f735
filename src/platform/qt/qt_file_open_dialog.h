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
    // The dialog is modal over `owner`, which also owns it; main() makes this seam before
    // the window it opens over. The dialog is built on first use: building it loads the
    // style's icons, which would otherwise slow every start-up.
    void setOwner(QWidget* owner) { owner_ = owner; }

    std::optional<std::string> Show() override;

    // The dialog itself, so that its settings can be checked.
    QFileDialog& dialog();

private:
    QWidget* owner_ = nullptr;
    QFileDialog* dialog_ = nullptr;
};

}  // namespace platform
