// An alert reaches screen readers as a notification that starts showing with the message as
// its name, on every call, and leaves nothing on the screen. The offscreen platform has no
// accessibility bus, so the showing is seen as the Show event that Qt turns into it; the
// AT-SPI check in CI hears the real thing.
#include <QAccessible>
#include <QTest>
#include <QWidget>

#include <vector>

#include "platform/qt/accessible_alert.h"

namespace {

// Notes the accessible name of each notification as it starts showing.
class ShowListener final : public QObject {
public:
    std::vector<QString> names;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(watched);
            if (iface && iface->role() == QAccessible::Notification) names.push_back(iface->text(QAccessible::Name));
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

        // One alert child for all messages, with no size, no focus and no mouse input.
        const auto children = window.findChildren<QWidget*>();
        QCOMPARE(children.size(), childrenBefore + 1);
        QWidget* alert = children.back();
        QVERIFY(alert->size().isEmpty());
        QCOMPARE(alert->focusPolicy(), Qt::NoFocus);
        QVERIFY(alert->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
};

QTEST_MAIN(AccessibleAlertTest)
#include "accessible_alert_test.moc"
