#include "platform/qt/qt_file_open_dialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QList>
#include <QStringList>
#include <QUrl>

#include "platform/qt/qt_path_text.h"

namespace platform {
namespace {

// A name typed and confirmed by Enter closed the dialog with the name box's completion list
// open again: a window of its own, which held the keyboard grab as the dialog went, so that
// the owner never heard of its activation and Tab and Escape reached nothing. The list now
// goes first.
class RomFileDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void done(int result) override
    {
        for (QCompleter* completer : findChildren<QCompleter*>()) completer->popup()->hide();
        QFileDialog::done(result);
    }
};

}  // namespace

QFileDialog& QtFileOpenDialog::dialog()
{
    if (dialog_) return *dialog_;
    dialog_ = new RomFileDialog(owner_);
    // Standard title and starting folder; a typed name need not exist yet, as with the
    // system dialog's plain open mode, and one without extension gets ".nes".
    dialog_->setAcceptMode(QFileDialog::AcceptOpen);
    dialog_->setFileMode(QFileDialog::AnyFile);
    dialog_->setNameFilter(QString::fromLatin1(kRomNameFilter));
    dialog_->setOption(QFileDialog::HideNameFilterDetails);
    dialog_->setDefaultSuffix(QString::fromLatin1(kRomDefaultSuffix));
    return *dialog_;
}

std::optional<std::string> QtFileOpenDialog::Show()
{
    const int result = dialog().exec();
    // Anything shown after the list went is gone with the dialog.
    for (QCompleter* completer : dialog_->findChildren<QCompleter*>()) completer->popup()->hide();
    if (owner_) owner_->activateWindow();
    if (result != QDialog::Accepted) return std::nullopt;
    // The desktop's own dialog hands over a URL with the name's bytes; Qt's lists the folder
    // as text, where a byte that is not UTF-8 is already gone, and the text it shows is taken.
    const QList<QUrl> urls = dialog_->selectedUrls();
    if (!urls.isEmpty()) {
        std::string path = LocalFileBytes(urls.first());
        if (!path.empty()) return path;
    }
    const QStringList files = dialog_->selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return files.first().toStdString();
}

}  // namespace platform
