#include "platform/qt/accessible_alert.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace platform {
namespace {

// An invisible child of the window, exposed as a notification that holds the message as a
// label. On AT-SPI a screen reader speaks a notification when it starts showing, so each
// message hides and shows it again: Orca says the role and the label's text, and puts the
// text on the braille line, which it takes from labels inside the notification whose text
// is not the notification's own name (so the notification has none). Once the message is
// out the notification hides again, empty, so that review commands find no stale text.
class AlertWidget final : public QWidget {
    Q_OBJECT

public:
    // Long enough for a screen reader, under load, to have read the label after the showing.
    static constexpr int kShownForMs = 1500;

    explicit AlertWidget(QWidget* window) : QWidget(window), label_(new QLabel(this))
    {
        setObjectName(QStringLiteral("accessibleAlert"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 0, 0);
        label_->setGeometry(0, 0, 0, 0);
        hide();
        hideTimer_.setSingleShot(true);
        hideTimer_.setInterval(kShownForMs);
        connect(&hideTimer_, &QTimer::timeout, this, [this] {
            hide();
            label_->clear();
        });
    }

    void Say(const QString& message)
    {
        hide();
        label_->setText(message);
        show();
        hideTimer_.start();
    }

private:
    QLabel* label_;
    QTimer hideTimer_;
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
    alert->Say(message);
#ifdef Q_OS_WIN
    // Qt's UI Automation bridge says nothing for a showing, and for an alert event only plays
    // a sound; a text value change it raises as a UI Automation notification event, which
    // Narrator and NVDA speak as it is, without a role.
    QAccessibleValueChangeEvent notification(alert, message);
    QAccessible::updateAccessibility(&notification);
#endif
}

}  // namespace platform

#include "accessible_alert.moc"
