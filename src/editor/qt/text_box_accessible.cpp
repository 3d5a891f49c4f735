#include "editor/qt/text_box_accessible.h"

#include <algorithm>

#include "editor/qt/text_box.h"

namespace editor {
namespace {

QAccessibleInterface* TextBoxFactory(const QString& className, QObject* object)
{
    // Null lets Qt go on to its other factories. The name check is also what makes the cast below
    // valid.
    if (className != QLatin1String(TextBox::staticMetaObject.className())) return nullptr;
    return new TextBoxAccessible(static_cast<TextBox*>(object));
}

// A box's selection and caret changes of its own account are no news for screen readers.
bool IsQuietNews(const QAccessibleEvent* event)
{
    // Focus and text changes go out even during a quiet spell, so a newly assigned value is still
    // announced.
    if (event->type() != QAccessible::TextSelectionChanged && event->type() != QAccessible::TextCaretMoved)
        return false;
    // Null for other widgets and for an event without an object; those are passed on.
    const auto* box = qobject_cast<const TextBox*>(event->object());
    return box && box->changesQuietly();
}

// Null when no handler was installed before, and installing null gives events back to the platform
// bridge.
QAccessible::UpdateHandler previousHandler = nullptr;

// Qt has one update handler in place of its platform bridge, and no public way to call the
// bridge from it: the handler passes an event on by standing aside while Qt delivers it.
void PassOnUnlessQuiet(QAccessibleEvent* event)
{
    if (IsQuietNews(event)) return;
    // With this handler still in place, updateAccessibility would call it again without end.
    QAccessible::installUpdateHandler(previousHandler);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(PassOnUnlessQuiet);
}

}  // namespace

TextBoxAccessible::TextBoxAccessible(TextBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

void TextBoxAccessible::installFactory()
{
    // Runs once however many boxes are made. A second run would store PassOnUnlessQuiet as its own
    // previous handler, and passing an event on would then recurse.
    static const bool installed = [] {
        QAccessible::installFactory(TextBoxFactory);
        previousHandler = QAccessible::installUpdateHandler(PassOnUnlessQuiet);
        return true;
    }();
    Q_UNUSED(installed);
}

TextBox* TextBoxAccessible::box() const { return static_cast<TextBox*>(widget()); }

QString TextBoxAccessible::text(QAccessible::Text t) const
{
    return t == QAccessible::Value ? box()->text() : QAccessibleWidget::text(t);
}

void TextBoxAccessible::setText(QAccessible::Text t, const QString& text)
{
    // Clears the undo history, and the box's current maxLength cuts a longer text; replaceText
    // keeps the history.
    if (t == QAccessible::Value && !box()->isReadOnly()) box()->setText(text);
}

QAccessible::State TextBoxAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !box()->isReadOnly();
    state.readOnly = box()->isReadOnly();
    state.selectableText = true;
    return state;
}

void* TextBoxAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // Each base has its own address within the object, so the pointer must become that base's
    // before its type is lost in void*.
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

void TextBoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || selectionCount() == 0) return;
    *startOffset = box()->selectionStart();
    *endOffset = box()->selectionEnd();
}

int TextBoxAccessible::selectionCount() const { return box()->hasSelectedText() && !box()->selectionIsOwn() ? 1 : 0; }

void TextBoxAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void TextBoxAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0) box()->deselect();
}

void TextBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // Offsets become a start and a length: 2 to 5 gives length 3. A reversed 5 to 2 gives -3,
    // which selects the same characters with the caret at 2.
    if (selectionIndex == 0) box()->setSelection(startOffset, endOffset - startOffset);
}

int TextBoxAccessible::cursorPosition() const { return box()->cursorPosition(); }

void TextBoxAccessible::setCursorPosition(int position) { box()->setCursorPosition(position); }

QString TextBoxAccessible::text(int startOffset, int endOffset) const
{
    // An end one below the start would give length -1, which mid takes as everything up to the
    // end.
    if (startOffset > endOffset) return {};
    return box()->text().mid(startOffset, endOffset - startOffset);
}

int TextBoxAccessible::characterCount() const { return static_cast<int>(box()->text().size()); }

QRect TextBoxAccessible::characterRect(int offset) const
{
    const QRect local = box()->characterRect(offset);
    return QRect(box()->mapToGlobal(local.topLeft()), local.size());
}

int TextBoxAccessible::offsetAtPoint(const QPoint& point) const
{
    return box()->cursorPositionAt(box()->mapFromGlobal(point));
}

void TextBoxAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The box scrolls to keep its caret visible. Going to the end first and the start last leaves
    // the start in view even when the range is wider than the box.
    box()->setCursorPosition(endIndex);
    box()->setCursorPosition(startIndex);
}

// A box's text has one font and colour throughout, so one run holds it all.
QString TextBoxAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    const int count = characterCount();
    // The offset just past the last character counts as inside: for "abc", 3 gives the run 0 to 3
    // and 4 gives -1.
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = 0;
    *endOffset = count;
    return {};
}

void TextBoxAccessible::deleteText(int startOffset, int endOffset) { replaceText(startOffset, endOffset, {}); }

void TextBoxAccessible::insertText(int offset, const QString& text) { replaceText(offset, offset, text); }

void TextBoxAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    if (box()->isReadOnly()) return;
    // As typed: the box's limit and its undo history apply.
    box()->setSelection(startOffset, std::max(0, endOffset - startOffset));
    // Inserting replaces the selection, so an empty text deletes the range, and equal offsets
    // insert without removing anything.
    box()->insert(text);
}

}  // namespace editor
