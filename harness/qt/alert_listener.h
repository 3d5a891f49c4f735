// Notes what each notification says as it starts showing, the text of the label it holds:
// what a screen reader speaks as an alert, and Orca puts on the braille line.
#pragma once

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QString>

#include <vector>

namespace harness {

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
            if (iface && iface->role() == QAccessible::Notification && iface->childCount() == 1)
                alerts.push_back(iface->child(0)->text(QAccessible::Name));
        }
        return false;
    }
};

}  // namespace harness
