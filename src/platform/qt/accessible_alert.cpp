#include "platform/qt/accessible_alert.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace platform {
namespace {

// An invisible child of the window, exposed as a notification. Screen readers speak a
// notification when it starts showing, so each message hides and shows it again.
class AlertWidget final : public QWidget {
    Q_OBJECT

public:
    explicit AlertWidget(QWidget* window) : QWidget(window)
    {
        setObjectName(QStringLiteral("accessibleAlert"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 0, 0);
        hide();
    }
};

QAccessibleInterface* AlertAccessible(const QString& className, QObject* object)
{
    if (className != QLatin1String(AlertWidget::staticMetaObject.className())) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
}

}  // namespace

void AnnounceAlert(QWidget* window, const QString& message)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(AlertAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    auto* alert = window->findChild<AlertWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (!alert) alert = new AlertWidget(window);
    alert->hide();
    alert->setAccessibleName(message);
    alert->show();
    // Windows' UI Automation takes the alert event itself; Qt's AT-SPI bridge ignores it.
    QAccessibleEvent event(alert, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

}  // namespace platform

#include "accessible_alert.moc"
