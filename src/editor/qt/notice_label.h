// The failure notice on the window: a small box in tooltip colours beside the control a
// failure came from. It takes neither the focus nor clicks, and goes away by itself after
// a few seconds or at the next key or mouse press anywhere in the program.
#pragma once

#include <chrono>

#include <QLabel>
#include <QTimer>

namespace editor {

class NoticeLabel final : public QLabel {
    Q_OBJECT

public:
    // How long a notice stays when no input takes it away first.
    static constexpr std::chrono::milliseconds kDuration{6000};

    explicit NoticeLabel(QWidget* window);

    // Shows `text` below `anchor`, or above it where the window has no room below, and
    // starts the time it stays.
    void ShowBeside(const QString& text, const QWidget* anchor);
    void Dismiss();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTimer timer_;
};

}  // namespace editor
