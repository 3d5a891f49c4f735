// The window's caption carries Qt's modified marker while the logic holds edits pending.
#include <QApplication>
#include <QTest>
#include <QWindow>

#include "app/qt/application.h"
#include "harness/qt/editor_window.h"
#include "harness/qt/user.h"

using harness::EditorWindow;

namespace {

const QString kCaption = QStringLiteral("Vorl: Dragon Warrior 4 Casino Editor 2.0");

}  // namespace

class FrmVorlMarkerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { app::ApplyApplicationDefaults(); }

    // Which edits set the marker and what clears it is the logic's rule, and its tests';
    // the window shows the logic's marker whatever set it.
    void theCaptionShowsTheMarkerWhileEditsArePending()
    {
        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        QCOMPARE(w.window->windowHandle()->title(), kCaption);

        harness::ReplaceText(w[editor::txtOdds2], QStringLiteral("201"));
        QVERIFY(w.State().modified);
        QVERIFY(w.window->isWindowModified());
        QCOMPARE(w.window->windowHandle()->title(), kCaption + QStringLiteral("*"));

        harness::Click(w[editor::cmdSave]);
        QVERIFY(!w.State().modified);
        QVERIFY(!w.window->isWindowModified());
        QCOMPARE(w.window->windowHandle()->title(), kCaption);
        QCOMPARE(w.beeper.beeps, 0);
    }
};

QTEST_MAIN(FrmVorlMarkerTest)
#include "frm_vorl_marker_test.moc"
