// Notes what each notification says as it starts showing: what a screen reader speaks as an
// alert, and Orca puts on the braille line.
#pragma once

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

namespace harness {

// What a screen reader finds in a notification: its name, then its visible labels' texts.
inline QString SpokenText(QAccessibleInterface* notification)
{
    QStringList parts;
    if (!notification->text(QAccessible::Name).isEmpty()) parts << notification->text(QAccessible::Name);
    for (int k = 0; k < notification->childCount(); ++k) {
        QAccessibleInterface* child = notification->child(k);
        if (child->role() == QAccessible::StaticText && !child->state().invisible)
            parts << child->text(QAccessible::Name);
    }
    return parts.join(QLatin1Char(' '));
}

class AlertListener final : public QObject {
public:
    AlertListener() { qApp->installEventFilter(this); }
    ~AlertListener() override { qApp->removeEventFilter(this); }
    std::vector<QString> alerts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(watched);
            if (iface && iface->role() == QAccessible::Notification) alerts.push_back(SpokenText(iface));
        }
        return false;
    }
};

}  // namespace harness
