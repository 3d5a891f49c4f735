// The failure notice on the window: a small box of its own colours beside the control a
// failure came from. It never takes the focus; it goes away by itself after a few seconds,
// at the next key or mouse press anywhere in the program, or at a click on it, which presses
// no button underneath but reaches a text box there.
#pragma once

#include <chrono>

#include <QElapsedTimer>
#include <QLabel>
#include <QList>
#include <QRect>
#include <QStringList>
#include <QTimer>

namespace editor {

class NoticeLabel final : public QLabel {
    Q_OBJECT

public:
    // How long a notice stays when no input takes it away first.
    static constexpr std::chrono::milliseconds kDuration{6000};
    // Its colours, the same on every palette: they read on the black window and on light
    // and dark desktops alike.
    static const QColor kFace;
    static const QColor kEdge;
    static const QColor kText;

    explicit NoticeLabel(QWidget* window);

    // Shows `text` just below or just above `anchor`, shifted along its row no further than
    // it still meets `anchor`, and starts the time it stays. Of those places, and of the
    // shapes its lines can take, it takes one that covers none of `keepClear` (areas of the
    // window, the most important first); failing that, the one covering the least, each
    // area weighing more than all after it together. Among equals: fewer lines, below
    // before above, then the least shifted from `anchor`'s left edge. text() stays `text`
    // for screen readers; what is painted is lines().
    void showBeside(const QString& text, const QWidget* anchor, const QList<QRect>& keepClear = {});
    void dismiss();

    // The painted lines: a word too long for the box shortened in its middle, the last two
    // words kept together, and the lines as even as their count allows.
    const QStringList& lines() const { return lines_; }

signals:
    // The notice went away: taken by an input, a click, or its time.
    void dismissed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool WindowMouseEventIn(QObject* watched, QEvent* event, const QRect& area) const;

    QTimer timer_;
    QStringList lines_;
    // After a click took the notice away, where it stood and since when: the second press
    // of a double-click there must not reach the control underneath either.
    QRect dismissedAt_;
    QElapsedTimer sinceDismissedByClick_;
};

}  // namespace editor
