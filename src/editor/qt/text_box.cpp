#include "editor/qt/text_box.h"

#include <algorithm>

namespace editor {

TextBox::TextBox(int typingLimit, QWidget* parent) : QLineEdit(parent), typingLimit_(typingLimit)
{
    if (typingLimit_ > 0) setMaxLength(typingLimit_);
}

void TextBox::assignText(const QString& text)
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
        setMaxLength(limit);
    }
}

}  // namespace editor
