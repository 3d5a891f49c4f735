/*
 * Emits clicked() by two paths: click() directly, and a left press remembered in pressed_ until
 * its release.
 */
#include "editor/qt/click_label.h"

#include <QMouseEvent>

namespace editor {

void ClickLabel::click()
{
    if (isEnabled() && isVisible()) emit clicked();
}

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) pressed_ = true;
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Worked out before pressed_ is cleared below; a release dragged off the label is no click.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click) emit clicked();
}

}  // namespace editor
