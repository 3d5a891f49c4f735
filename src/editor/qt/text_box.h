// A single-line text box whose typing limit never cuts a text the program assigns, framed
// as the toolkit frames text boxes on any window background.
#pragma once

#include <QLineEdit>

#include <string>

class QMimeData;

namespace editor {

class TextBox final : public QLineEdit {
    Q_OBJECT

public:
    // `typingLimit` caps what the user can type; 0 for no cap.
    TextBox(int typingLimit, QWidget* parent);

    // Shows `text` whole, even when it is longer than the typing limit. QLineEdit cuts
    // every text to its maxLength, so that is raised to the length of such a text until
    // the next assignment, and the user can type no further than that length meanwhile.
    void assignText(const QString& text);

    // The place of the character at `offset` in the box, for screen magnifiers and readers.
    QRect characterRect(int offset) const;

    // The bytes of the one local file that a drag carries, or nothing.
    static std::string draggedFile(const QMimeData* data);

    // While the box changes its selection and caret on its own account (selecting its text
    // as a Tab brings the focus, dropping the selection as the focus leaves, replacing the
    // text for the program), which screen readers are not told: Orca would say "Text
    // unselected" for a dropped selection, and write the braille line again for each.
    bool changesQuietly() const { return quiet_; }

    // The selection is one the box made on its own account (at a Tab in, or with a text the
    // program assigned) and the user has not changed since. Screen readers are not shown it:
    // Orca, having seen it, said "Selection deleted." when typing or a step replaced it and
    // "Text unselected." when End dropped it, where the user made no selection.
    bool selectionIsOwn() const { return ownSelection_ && hasSelectedText(); }

signals:
    void fileDropped(const std::string& path);
    // Ctrl+Z with no typing to undo, which the box takes and does nothing with.
    void undoUnavailable();

protected:
    // The selection a Tab makes, and the one the focus-out drops, are made quietly; see the .cpp.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A dragged file is reported, for the window to take as the ROM path; dragged text is
    // the box's own.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setTextWithinLimit(const QString& text);

    int typingLimit_;
    bool quiet_ = false;
    bool ownSelection_ = false;
};

}  // namespace editor
