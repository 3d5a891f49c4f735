// A single-line text box whose typing limit never cuts a text the program assigns.
#pragma once

#include <QLineEdit>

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

private:
    int typingLimit_;
};

}  // namespace editor
