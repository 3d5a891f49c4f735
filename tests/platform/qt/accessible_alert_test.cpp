// An alert reaches screen readers as a notification that starts showing with the message as
// the text of a label inside it (where Orca finds it for the braille line too), on every
// call, leaves nothing on the screen, and is withdrawn once it is out. The offscreen platform has no
// accessibility bus, so the showing is seen as the Show event that Qt turns into it; the
// AT-SPI check in CI hears the real thing.
#include <QAccessible>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <vector>

#include "platform/qt/accessible_alert.h"

namespace {

// What a screen reader finds in a notification: its name, then its labels' texts.
QString SpokenText(QAccessibleInterface* notification)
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

// Notes what each notification says as it starts showing.
class ShowListener final : public QObject {
public:
    std::vector<QString> names;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(watched);
            if (iface && iface->role() == QAccessible::Notification) names.push_back(SpokenText(iface));
        }
        return false;
    }
};

}  // namespace

class AccessibleAlertTest : public QObject {
    Q_OBJECT

private slots:
    void eachMessageShowsANotificationNamedByIt()
    {
        QWidget window;
        window.resize(100, 50);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto childrenBefore = window.findChildren<QWidget*>().size();
        ShowListener listener;
        qApp->installEventFilter(&listener);
        const std::vector<QString> messages{"Chapter 2, match 1 of 20", "Chapter 2, match 1 of 20", "Saving failed"};
        for (const QString& message : messages) platform::AnnounceAlert(&window, message);
        qApp->removeEventFilter(&listener);
        QCOMPARE(listener.names, messages);

        // One alert child, holding its label, for all messages, with no size, no focus and no
        // mouse input.
        const auto children = window.findChildren<QWidget*>();
        QCOMPARE(children.size(), childrenBefore + 2);
        QWidget* alert = window.findChild<QWidget*>(QStringLiteral("accessibleAlert"));
        QVERIFY(alert);
        QVERIFY(alert->size().isEmpty());
        QCOMPARE(alert->focusPolicy(), Qt::NoFocus);
        QVERIFY(alert->testAttribute(Qt::WA_TransparentForMouseEvents));

        // Out, the notification hides, with nothing left for a review to find.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(alert);
        QVERIFY(!iface->state().invisible);
        QCOMPARE(SpokenText(iface), messages.back());
        QTRY_VERIFY_WITH_TIMEOUT(alert->isHidden(), 5000);
        QVERIFY(iface->state().invisible);
        for (int k = 0; k < iface->childCount(); ++k) QCOMPARE(iface->child(k)->text(QAccessible::Name), QString());
    }
};

QTEST_MAIN(AccessibleAlertTest)
#include "accessible_alert_test.moc"
