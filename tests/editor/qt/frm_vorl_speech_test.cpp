// What the window tells screen readers beyond its controls' names: a rejected path's reason
// as the path box's description and tooltip, said once after a typing pause and at once for
// a drop; unsaved edits in the window's description; and every key named there.
#include <QAccessible>
#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QStyleFactory>
#include <QTest>
#include <QUrl>

#include <vector>

#include "harness/qt/editor_window.h"

using harness::EditorWindow;

namespace {

// What each notification says as it starts showing: the text of the label it holds.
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

QString DescriptionOf(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

}  // namespace

class FrmVorlSpeechTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create("Fusion")); }

    void aTypedRejectedPathIsSaidOnceAfterTheTypingPauses()
    {
        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        QWidget* path = w[editor::txtFile];
        path->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(path, Qt::Key_End);
        AlertListener listener;

        // Typed a key at a time, quicker than the pause: nothing is said meanwhile, yet the
        // description always gives the reason for the text as it stands.
        for (const char* typed : {"x", "y", "z"}) {
            QTest::keyClicks(path, QString::fromLatin1(typed));
            QCOMPARE(listener.alerts, std::vector<QString>{});
            QTest::qWait(int(editor::kTypingPause.count()) / 3);
        }
        const QString reason = QStringLiteral("rom.nesxyz does not exist.");
        QCOMPARE(path->toolTip(), reason);
        QCOMPARE(DescriptionOf(path), reason);
        QVERIFY(!w[editor::cmdSave]->isEnabled());
        QVERIFY(w.window->findChild<QLabel*>(QStringLiteral("notice"))->isHidden());

        QTRY_COMPARE(listener.alerts, std::vector<QString>{reason});
        // A longer wait says no more.
        QTest::qWait(int(editor::kTypingPause.count()) * 3 / 2);
        QCOMPARE(listener.alerts, std::vector<QString>{reason});

        // Mended, the path is taken: the record is said and the reason withdrawn.
        for (int k = 0; k < 3; ++k) QTest::keyClick(path, Qt::Key_Backspace);
        QCOMPARE(path->toolTip(), QString());
        QCOMPARE(DescriptionOf(path), QString());
        QCOMPARE(listener.alerts.size(), std::size_t{2});
        QVERIFY(listener.alerts[1].startsWith(QStringLiteral("Chapter 5, match 1 of 26: ")));
        QTest::qWait(int(editor::kTypingPause.count()) * 3 / 2);
        QCOMPARE(listener.alerts.size(), std::size_t{2});
    }

    void aDroppedRejectedFileSaysWhyAtOnce()
    {
        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        AlertListener listener;
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(w.missingPath))});
        const QPoint at(140, 100);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.window.get(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.window.get(), &drop);
        QVERIFY(drop.isAccepted());

        const QString reason = QStringLiteral("missing.nes does not exist.");
        auto* notice = w.window->findChild<QLabel*>(QStringLiteral("notice"));
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), reason);
        QCOMPARE(listener.alerts, std::vector<QString>{reason});
        QCOMPARE(DescriptionOf(w[editor::txtFile]), reason);
        QCOMPARE(w.beeper.beeps, 0);
    }

    void theWindowsDescriptionNamesEveryKeyAndUnsavedEdits()
    {
        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        const QString keys = QStringLiteral(
            "Keys: PgUp or Alt+Left, previous record; PgDown or Alt+Right, next record; Ctrl+S, save record; "
            "Ctrl+Z, undo changes; Ctrl+O, browse for a ROM file; Ctrl+G, show offset; F2 or Ctrl+L, monster ID "
            "listing.");
        QCOMPARE(DescriptionOf(w.window.get()), keys);

        AlertListener listener;
        QWidget* odds = w[editor::txtOdds2];
        odds->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(odds, Qt::Key_End);
        QTest::keyClick(odds, Qt::Key_Backspace);
        QTest::keyClick(odds, Qt::Key_Backspace);
        QCOMPARE(DescriptionOf(w.window.get()), QStringLiteral("Unsaved changes. ") + keys);
        QCOMPARE(listener.alerts, std::vector<QString>{QStringLiteral("Unsaved changes")});

        QTest::mouseClick(w[editor::cmdUndo], Qt::LeftButton);
        QCOMPARE(DescriptionOf(w.window.get()), keys);
        QCOMPARE(listener.alerts.size(), std::size_t{2});
        QVERIFY(listener.alerts[1].endsWith(QStringLiteral("; unsaved changes to match 1 dropped")));
    }
};

QTEST_MAIN(FrmVorlSpeechTest)
#include "frm_vorl_speech_test.moc"
