#include "picker/qt/frm_vorl_select.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QListWidget>
#include <QSignalBlocker>

#include "artwork/qt/picture_button.h"
#include "picker/qt/fitted_list.h"

namespace picker {

frmVorlSelect::frmVorlSelect(QWidget* owner)
    // A title bar without system menu, close, minimise or maximise button.
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      list_(new FittedList(this)),
      cmdOK_(new artwork::PictureButton(artwork::Picture::Ok, this)),
      cmdCancel_(new artwork::PictureButton(artwork::Picture::Cancel, this))
{
    setWindowTitle(QStringLiteral("Select an Enemy..."));
    // The caption's dots reach a synthesiser as "dot dot dot".
    setAccessibleName(QStringLiteral("Select an Enemy"));
    setFixedSize(232, 189);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    list_->setObjectName(QStringLiteral("list"));
    // The picker keeps the entries in its own order; the widget shows them as given.
    list_->setSortingEnabled(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setGeometry(0, 0, 225, 147);
    list_->installEventFilter(this);

    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setGeometry(160, 152, 52, 35);
    cmdOK_->setDefault(true);
    // The picture buttons name themselves for screen readers; the tooltip names them too.
    cmdOK_->setToolTip(QStringLiteral("OK"));

    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setGeometry(24, 152, 52, 35);
    cmdCancel_->setToolTip(QStringLiteral("Cancel"));

    setTabOrder(list_, cmdOK_);
    setTabOrder(cmdOK_, cmdCancel_);
    connectUi();
}

void frmVorlSelect::connectUi()
{
    connect(cmdOK_, &QPushButton::clicked, this, [this] { picker_->cmdOK_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { picker_->cmdCancel_Click(); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { picker_->list_DblClick(); });
    connect(list_, &QListWidget::itemSelectionChanged, this, &frmVorlSelect::keepSelection);
}

void frmVorlSelect::showModal(PickerLogic& picker)
{
    picker_ = &picker;
    picker.SetUnloadListener([this](bool confirmed) { done(confirmed ? Accepted : Rejected); });
    updateList();
    list_->setFocus();
    exec();
    picker.SetUnloadListener(nullptr);
    {
        const QSignalBlocker blocker(list_);
        list_->clear();
    }
    picker_ = nullptr;
}

void frmVorlSelect::updateList()
{
    const QSignalBlocker blocker(list_);
    list_->clear();
    list_->setAccessibleName(QString::fromStdString(picker_->listName));
    const std::int32_t count = picker_->list.ListCount();
    for (std::int32_t p = 0; p < count; ++p) {
        const QString text = QString::fromStdString(picker_->list.List(p));
        auto* item = new QListWidgetItem(text, list_);
        // Screen readers say the entry in words, and where in the list it lies.
        item->setData(Qt::AccessibleTextRole, QString::fromStdString(picker_->SpokenEntry(p)));
        item->setData(Qt::AccessibleDescriptionRole, QStringLiteral("%1 of %2").arg(p + 1).arg(count));
    }
    list_->fitEntries();
    // A fresh list starts at the top; the widget would keep the last opening's scrolling.
    list_->scrollToTop();
    const std::int32_t selected = picker_->list.ListIndex();
    list_->setCurrentRow(selected);
    if (selected >= 0) list_->scrollToItem(list_->item(selected));
}

void frmVorlSelect::keepSelection()
{
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    if (!selected.isEmpty()) {
        picker_->list.SetListIndex(list_->row(selected.first()));
        return;
    }
    // A list box keeps its selection once it has one, but Qt lets Ctrl+click or Ctrl+Space
    // take it away; a confirm would then hand back the previous pick's monster.
    const std::int32_t kept = picker_->list.ListIndex();
    if (kept == SortedList::kNoSelection) return;
    const QSignalBlocker blocker(list_);
    list_->item(kept)->setSelected(true);
}

void frmVorlSelect::announceCurrentEntry()
{
    const int row = list_->currentRow();
    if (!QAccessible::isActive() || row < 0 || !list_->hasFocus()) return;
    QAccessibleEvent focus(list_, QAccessible::Focus);
    focus.setChild(row);
    QAccessible::updateAccessibility(&focus);
}

void frmVorlSelect::reject() { picker_->cmdCancel_Click(); }

bool frmVorlSelect::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::FocusIn) {
        // Queued, to follow the list's own focus news: a screen reader then presents the
        // entry in hand, the preselected one on opening, and not just the list.
        QMetaObject::invokeMethod(this, &frmVorlSelect::announceCurrentEntry, Qt::QueuedConnection);
    }
    if (watched != list_ || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        picker_->list_KeyPress(13);
    } else if (!key->text().isEmpty()) {
        picker_->list_KeyPress(static_cast<std::int16_t>(key->text().front().unicode()));
    }
    // Once the key has closed the picker nothing else may act on it, the default button
    // least of all; any other key goes on to the list's own handling.
    return picker_->IsUnloaded();
}

}  // namespace picker
