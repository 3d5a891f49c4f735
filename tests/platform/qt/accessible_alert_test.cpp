// An alert reaches screen readers as a notification that starts showing with the message as
// the text of a label inside it (where Orca finds it for the braille line too), on every
// call, leaves nothing on the screen, and is withdrawn once it is out. The offscreen platform has no
// accessibility bus, so the showing is seen as the Show event that Qt turns into it; the
// AT-SPI check in CI hears the real thing.
#include <QAccessible>
#include <QTest>
#include <QWidget>

#include <vector>

#include "harness/qt/alert_listener.h"
#include "platform/qt/accessible_alert.h"

using harness::AlertListener;
using harness::SpokenText;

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
        const std::vector<QString> messages{"Chapter 2, match 1 of 20", "Chapter 2, match 1 of 20", "Saving failed"};
        {
            AlertListener listener;
            for (const QString& message : messages) platform::AnnounceAlert(&window, message);
            QCOMPARE(listener.alerts, messages);
        }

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
