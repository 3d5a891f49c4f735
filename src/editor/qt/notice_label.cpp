#include "editor/qt/notice_label.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>

namespace editor {
namespace {

// Between the notice and the window's edge, and between the notice and its control.
constexpr int kGap = 2;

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

}  // namespace

NoticeLabel::NoticeLabel(QWidget* window) : QLabel(window)
{
    setObjectName(QStringLiteral("notice"));
    setFocusPolicy(Qt::NoFocus);
    // A click meant for the control underneath reaches it, and takes the notice away.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setWordWrap(true);
    setMargin(3);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
    setPalette(colours);
    hide();
    timer_.setSingleShot(true);
    timer_.setInterval(kDuration);
    connect(&timer_, &QTimer::timeout, this, &NoticeLabel::Dismiss);
}

void NoticeLabel::ShowBeside(const QString& text, const QWidget* anchor)
{
    setText(text);
    const QWidget* window = parentWidget();
    const int frame = 2 * (margin() + frameWidth());
    const int width = std::min(fontMetrics().horizontalAdvance(text) + frame + 1, window->width() - 2 * kGap);
    const int height = heightForWidth(width);
    const QRect control = anchor->geometry();
    const int below = control.bottom() + 1 + kGap;
    const int top = below + height <= window->height() ? below : std::max(0, control.top() - kGap - height);
    const int left = std::clamp(control.left(), kGap, window->width() - kGap - width);
    setGeometry(left, top, width, height);
    raise();
    show();
    timer_.start();
    qApp->installEventFilter(this);
}

void NoticeLabel::Dismiss()
{
    timer_.stop();
    qApp->removeEventFilter(this);
    hide();
}

bool NoticeLabel::eventFilter(QObject* watched, QEvent* event)
{
    if (IsInput(event->type())) Dismiss();
    return QLabel::eventFilter(watched, event);
}

}  // namespace editor
