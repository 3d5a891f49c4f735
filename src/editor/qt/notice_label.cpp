#include "editor/qt/notice_label.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QWindow>

namespace editor {

// Cream on an orange edge, the colours of the program's pictures: unlike a tooltip's, and
// the edge stands out on the black window (7:1) as the dark text does on the face (16:1).
const QColor NoticeLabel::kFace(255, 244, 220);
const QColor NoticeLabel::kEdge(230, 126, 34);
const QColor NoticeLabel::kText(40, 20, 0);

namespace {

// Between the notice and the window's edge, and between the notice and its control.
constexpr int kGap = 2;
constexpr int kEdgeWidth = 2;
constexpr int kPadding = 3;
constexpr int kInset = kEdgeWidth + kPadding;
// How many lines beyond the fewest a notice may take to find a place that covers nothing
// it should keep clear of.
constexpr qsizetype kExtraLines = 2;
const QChar kNoBreakSpace(0x00A0);
const QChar kEllipsis(0x2026);
// Holds the halves of a shortened word together: a line may otherwise break after "…".
const QChar kWordJoiner(0x2060);

bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin: return true;
    default: return false;
    }
}

// `text` as it can be painted `width` pixels wide: a word wider than that loses its middle
// (a file name keeps its start and its extension), and the last word goes with the one
// before it, so that no number or word stands alone on the last line.
QString Fitted(const QString& text, const QFontMetrics& metrics, int width)
{
    QStringList words = text.split(QLatin1Char(' '));
    for (QString& word : words) {
        if (metrics.horizontalAdvance(word) <= width) continue;
        word = metrics.elidedText(word, Qt::ElideMiddle, width);
        word.replace(kEllipsis, QString(kWordJoiner) + kEllipsis + kWordJoiner);
    }
    if (words.size() >= 2) {
        const QString pair = words[words.size() - 2] + kNoBreakSpace + words.last();
        if (metrics.horizontalAdvance(pair) <= width) {
            words.removeLast();
            words.last() = pair;
        }
    }
    return words.join(QLatin1Char(' '));
}

QStringList Wrapped(const QString& text, const QFont& font, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

int Widest(const QStringList& lines, const QFontMetrics& metrics)
{
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Each area of `keepClear` that `place` covers weighs more than all after it together.
unsigned Covering(const QRect& place, const QList<QRect>& keepClear)
{
    unsigned cost = 0;
    for (const QRect& area : keepClear) cost = cost * 2 + (place.intersects(area) ? 1U : 0U);
    return cost;
}

// Where a notice of `size` beside `control` covers the least of `keepClear`, and what it
// covers there.
std::pair<QRect, unsigned> Placed(const QSize& size, const QRect& control, const QSize& window,
                                  const QList<QRect>& keepClear)
{
    const int below = control.bottom() + 1 + kGap;
    const int above = control.top() - kGap - size.height();
    QList<int> tops;
    if (below + size.height() <= window.height()) tops.append(below);
    if (above >= 0 || tops.isEmpty()) tops.append(std::max(0, above));
    const int highest = window.width() - kGap - size.width();
    const int lowest = std::min(kGap, highest);
    const int home = std::clamp(control.left(), lowest, highest);
    // Every left edge at which the notice still meets the control sideways.
    const int first = std::clamp(control.left() - size.width() + 1, lowest, home);
    const int last = std::clamp(control.right(), home, highest);
    QRect best;
    unsigned bestCost = 0;
    for (const int top : tops) {
        for (int shift = 0; home - shift >= first || home + shift <= last; ++shift) {
            for (const int left : {home - shift, home + shift}) {
                if (left < first || left > last) continue;
                const QRect place(QPoint(left, top), size);
                const unsigned cost = Covering(place, keepClear);
                if (best.isNull() || cost < bestCost) {
                    best = place;
                    bestCost = cost;
                }
                if (bestCost == 0) return {best, 0};
            }
        }
    }
    return {best, bestCost};
}

// The lines of `fitted` in the narrowest box of at most `count` lines: the lines come out
// about even.
QStringList Narrowest(const QString& fitted, const QFont& font, int widest, qsizetype count)
{
    int low = 1;
    int high = widest;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (Wrapped(fitted, font, middle).size() <= count) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return Wrapped(fitted, font, high);
}

}  // namespace

NoticeLabel::NoticeLabel(QWidget* window) : QLabel(window)
{
    setObjectName(QStringLiteral("notice"));
    setFocusPolicy(Qt::NoFocus);
    hide();
    timer_.setSingleShot(true);
    timer_.setInterval(kDuration);
    connect(&timer_, &QTimer::timeout, this, &NoticeLabel::dismiss);
}

void NoticeLabel::showBeside(const QString& text, const QWidget* anchor, const QList<QRect>& keepClear)
{
    setText(text);
    const QWidget* window = parentWidget();
    const QFontMetrics metrics = fontMetrics();
    const int widest = window->width() - 2 * kGap - 2 * kInset;
    const QString fitted = Fitted(text, metrics, widest);
    // The fewest lines first; a taller, narrower box where that one finds no clear place.
    const qsizetype fewest = Wrapped(fitted, font(), widest).size();
    QRect place;
    unsigned covering = 0;
    for (qsizetype count = fewest; count <= fewest + kExtraLines; ++count) {
        QStringList lines = Narrowest(fitted, font(), widest, count);
        if (lines.size() < count) break;
        const QSize size(Widest(lines, metrics) + 2 * kInset + 1,
                         static_cast<int>(lines.size()) * metrics.lineSpacing() + 2 * kInset);
        const auto [at, cost] = Placed(size, anchor->geometry(), window->size(), keepClear);
        if (place.isNull() || cost < covering) {
            place = at;
            covering = cost;
            lines_ = std::move(lines);
        }
        if (covering == 0) break;
    }
    setGeometry(place);
    raise();
    show();
    update();
    timer_.start();
    qApp->installEventFilter(this);
}

void NoticeLabel::dismiss()
{
    timer_.stop();
    qApp->removeEventFilter(this);
    if (isHidden()) return;
    hide();
    emit dismissed();
}

void NoticeLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kEdge);
    painter.fillRect(rect().adjusted(kEdgeWidth, kEdgeWidth, -kEdgeWidth, -kEdgeWidth), kFace);
    painter.setPen(kText);
    const QFontMetrics metrics = fontMetrics();
    int baseline = kInset + metrics.ascent();
    for (const QString& line : lines_) {
        painter.drawText(kInset, baseline, line);
        baseline += metrics.lineSpacing();
    }
}

void NoticeLabel::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint at = mapToParent(event->position().toPoint());
    dismiss();
    // A text box the notice covered takes the click, which would otherwise be lost: the user
    // most often goes on to mend the path or the offset there. Pressing a covered button
    // instead would act on a control the user could not see.
    auto* box = qobject_cast<QLineEdit*>(parentWidget()->childAt(at));
    if (box && box->isEnabled()) {
        box->setFocus(Qt::MouseFocusReason);
        const QPointF local = box->mapFrom(parentWidget(), at);
        QMouseEvent press(QEvent::MouseButtonPress, local, box->mapToGlobal(local), event->button(), event->buttons(),
                          event->modifiers());
        QApplication::sendEvent(box, &press);
        return;
    }
    dismissedAt_ = geometry();
    sinceDismissedByClick_.start();
    qApp->installEventFilter(this);
}

// A mouse event of the window that lies within `area` of the window.
bool NoticeLabel::WindowMouseEventIn(QObject* watched, QEvent* event, const QRect& area) const
{
    if (watched != window()->windowHandle()) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    return area.contains(parentWidget()->mapFromGlobal(mouse->globalPosition().toPoint()));
}

bool NoticeLabel::eventFilter(QObject* watched, QEvent* event)
{
    const bool pressOrRelease = event->type() == QEvent::MouseButtonPress ||
                                event->type() == QEvent::MouseButtonDblClick ||
                                event->type() == QEvent::MouseButtonRelease;
    if (isVisible()) {
        // A press on the notice goes on to it, which takes it away itself.
        const bool onMe = pressOrRelease && (watched == this || WindowMouseEventIn(watched, event, geometry()));
        if (IsInput(event->type()) && !onMe) dismiss();
        return QLabel::eventFilter(watched, event);
    }
    // Only watching for the rest of a double-click on the notice just taken away.
    if (!sinceDismissedByClick_.isValid() || sinceDismissedByClick_.elapsed() > QApplication::doubleClickInterval()) {
        sinceDismissedByClick_.invalidate();
        qApp->removeEventFilter(this);
        return QLabel::eventFilter(watched, event);
    }
    const bool rest =
        pressOrRelease && event->type() != QEvent::MouseButtonPress && WindowMouseEventIn(watched, event, dismissedAt_);
    return rest || QLabel::eventFilter(watched, event);
}

}  // namespace editor
