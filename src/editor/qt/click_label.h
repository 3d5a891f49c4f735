// A label that reports a click: a press and release of the left button over it. A
// disabled label gets no mouse events, so it reports nothing.
#pragma once

#include <QLabel>

namespace editor {

class ClickLabel final : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // What a click does, for the keyboard: reports one while the label is enabled and shown.
    void click();

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

}  // namespace editor
