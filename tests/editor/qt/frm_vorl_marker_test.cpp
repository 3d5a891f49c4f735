// The window's caption carries Qt's modified marker exactly while edits are pending.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <functional>
#include <vector>

#include "app/qt/application.h"
#include "harness/qt/editor_window.h"
#include "roster/monster_names.h"

using harness::EditorWindow;

namespace {

const QString kCaption = QStringLiteral("Vorl: Dragon Warrior 4 Casino Editor 2.0");

void TypeOdds(const EditorWindow& w)
{
    w[editor::txtOdds2]->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(w[editor::txtOdds2], Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w[editor::txtOdds2], QStringLiteral("201"));
}

void PickAContender(EditorWindow& w)
{
    w.picker->select = mdlVorl::MonsterName[194];
    QTest::mouseClick(w[editor::cmdMonster1], Qt::LeftButton);
}

void Click(const EditorWindow& w, editor::Control which) { QTest::mouseClick(w[which], Qt::LeftButton); }

}  // namespace

class FrmVorlMarkerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { app::ApplyApplicationDefaults(); }

    void theCaptionShowsTheMarkerWhileEditsArePending()
    {
        struct Case {
            const char* name;
            std::function<void(EditorWindow&)> edit;
            std::function<void(EditorWindow&)> drop;
        };
        const std::vector<Case> cases = {
            {"typed odds, Save", TypeOdds, [](auto& w) { Click(w, editor::cmdSave); }},
            {"a picked contender, Undo", PickAContender, [](auto& w) { Click(w, editor::cmdUndo); }},
            {"typed odds, Next", TypeOdds, [](auto& w) { Click(w, editor::cmdNext); }},
            {"a picked contender, Chapter 2", PickAContender, [](auto& w) { Click(w, editor::cmdDefault2); }},
        };
        for (const Case& c : cases) {
            EditorWindow w;
            QVERIFY(w.ShowAndActivate());
            QCOMPARE(w.window->windowHandle()->title(), kCaption);
            c.edit(w);
            QVERIFY2(w.window->isWindowModified(), c.name);
            QCOMPARE(w.window->windowHandle()->title(), kCaption + QStringLiteral("*"));
            c.drop(w);
            QVERIFY2(!w.window->isWindowModified(), c.name);
            QCOMPARE(w.window->windowHandle()->title(), kCaption);
            QCOMPARE(w.beeper.beeps, 0);
        }
    }
};

QTEST_MAIN(FrmVorlMarkerTest)
#include "frm_vorl_marker_test.moc"
