#include "editor/qt/text_box.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QUrl>

#include <algorithm>

#include "artwork/qt/colours.h"
#include "editor/qt/text_box_accessible.h"
#include "platform/qt/qt_path_text.h"

namespace editor {
namespace {

// Half way to black: visibly darker than a live box on light and dark desktops alike.
constexpr double kDisabledBaseRecedes = 0.5;

}  // namespace

TextBox::TextBox(int typingLimit, QWidget* parent) : QLineEdit(parent), typingLimit_(typingLimit)
{
    TextBoxAccessible::installFactory();
    if (typingLimit_ > 0) setMaxLength(typingLimit_);
    // The frame is drawn in shades of the Window colour, which would otherwise be the black
    // of the window around the box.
    QPalette framed = palette();
    framed.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    // Disabled, the box recedes into the black window: desktops paint it lighter than a live
    // one (Adwaita-dark) or alike (qt6ct's darker scheme), which made a rejected window look
    // live with blank boxes.
    framed.setColor(QPalette::Disabled, QPalette::Base,
                    artwork::Mixed(framed.color(QPalette::Active, QPalette::Base), Qt::black, kDisabledBaseRecedes));
    setPalette(framed);
    connect(this, &QLineEdit::selectionChanged, this, [this] {
        if (!quiet_) ownSelection_ = false;
    });
}

QRect TextBox::characterRect(int offset) const
{
    // Measured from the caret, whose place already allows for the margins and for a text
    // scrolled sideways.
    const QString shown = displayText();
    const QFontMetrics metrics(font());
    const QRect caret = cursorRect();
    const int x = caret.center().x() + metrics.horizontalAdvance(shown.left(offset)) -
                  metrics.horizontalAdvance(shown.left(cursorPosition()));
    const int width = offset >= 0 && offset < shown.size() ? metrics.horizontalAdvance(shown.at(offset)) : 0;
    return QRect(x, caret.top(), width, caret.height());
}

// A Tab into a line edit selects its text inside the focus-in handling, before Qt tells
// screen readers of the new focus. Told of that selection, Orca spoke the selected value for
// a box it did not yet know had the focus, then the box with its value again, and wrote its
// braille line twice; told of the focus alone, it presents the box with its selected value
// once.
void TextBox::focusInEvent(QFocusEvent* event)
{
    QScopedValueRollback<bool> quiet(quiet_, true);
    QLineEdit::focusInEvent(event);
    ownSelection_ = hasSelectedText();
}

void TextBox::focusOutEvent(QFocusEvent* event)
{
    QScopedValueRollback<bool> quiet(quiet_, true);
    QLineEdit::focusOutEvent(event);
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Undo) && !isUndoAvailable() && !isReadOnly()) {
        event->accept();
        emit undoUnavailable();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

std::string TextBox::draggedFile(const QMimeData* data)
{
    const QList<QUrl> urls = data->urls();
    return urls.size() == 1 ? platform::LocalFileBytes(urls.front()) : std::string();
}

void TextBox::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->mimeData()->hasUrls()) return QLineEdit::dragEnterEvent(event);
    if (draggedFile(event->mimeData()).empty()) return event->ignore();
    event->acceptProposedAction();
}

void TextBox::dragMoveEvent(QDragMoveEvent* event)
{
    if (!event->mimeData()->hasUrls()) return QLineEdit::dragMoveEvent(event);
    if (draggedFile(event->mimeData()).empty()) return event->ignore();
    event->acceptProposedAction();
}

void TextBox::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasUrls()) return QLineEdit::dropEvent(event);
    const std::string path = draggedFile(event->mimeData());
    if (path.empty()) return event->ignore();
    event->acceptProposedAction();
    emit fileDropped(path);
}

// A box with the focus shows its new text selected, as a Tab into it would. Screen readers
// are told of the text's change alone, and Orca speaks the new value as the box's selection.
void TextBox::assignText(const QString& text)
{
    QScopedValueRollback<bool> quiet(quiet_, true);
    setTextWithinLimit(text);
    if (hasFocus()) selectAll();
    ownSelection_ = hasSelectedText();
}

void TextBox::setTextWithinLimit(const QString& text)
{
    if (typingLimit_ == 0) {
        setText(text);
        return;
    }
    const int limit = std::max(typingLimit_, static_cast<int>(text.size()));
    // setMaxLength cuts the text it finds, so it may only shrink past a text that fits.
    if (limit > maxLength()) {
        setMaxLength(limit);
        setText(text);
    } else {
        setText(text);
        // Each call sets the text again, so it is made only when the limit changes.
        if (limit != maxLength()) setMaxLength(limit);
    }
}

}  // namespace editor
