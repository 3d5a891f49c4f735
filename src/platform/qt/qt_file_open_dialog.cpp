#include "platform/qt/qt_file_open_dialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QList>
#include <QStringList>
#include <QUrl>

#include "platform/qt/qt_path_text.h"

namespace platform {

QFileDialog& QtFileOpenDialog::dialog()
{
    if (dialog_) return *dialog_;
    dialog_ = new QFileDialog(owner_);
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
    // A name typed and confirmed by Enter closes the dialog with the name box's completion
    // list still open: a window of its own, which kept the keyboard after the dialog had
    // gone, and the owner was never activated again.
    for (QCompleter* completer : dialog_->findChildren<QCompleter*>()) {
        if (completer->popup()->isVisible()) completer->popup()->hide();
    }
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
