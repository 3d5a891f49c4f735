// What the window tells screen readers beyond its controls' names: a rejected path's reason
// as the path box's description and tooltip, said once after a typing pause and at once for
// a drop; unsaved edits in the window's description; and every key named there.
#include <QAccessible>
#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <vector>

#include "app/qt/application.h"
#include "editor/qt/notice_label.h"
#include "harness/qt/alert_listener.h"
#include "harness/qt/editor_window.h"

using harness::AlertListener;
using harness::EditorWindow;

namespace {

// Each selection change of a box, as screen readers would be told of it: the box tells them
// of none it makes quietly.
struct SelectionNews {
    bool told;
    QString selected;
    bool operator==(const SelectionNews&) const = default;
};

class SelectionTrail final : public QObject {
public:
    explicit SelectionTrail(editor::TextBox* box)
    {
        connect(box, &QLineEdit::selectionChanged, this, [this, box] {
            news.push_back({!box->changesQuietly(), box->selectedText()});
        });
    }
    // The changes that screen readers are told of.
    std::vector<SelectionNews> Told() const
    {
        std::vector<SelectionNews> told;
        for (const SelectionNews& n : news)
            if (n.told) told.push_back(n);
        return told;
    }
    std::vector<SelectionNews> news;
};

// The selections a screen reader is shown in `box`.
int ShownSelections(editor::TextBox* box)
{
    return QAccessible::queryAccessibleInterface(box)->textInterface()->selectionCount();
}

QString DescriptionOf(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

}  // namespace

class FrmVorlSpeechTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { app::ApplyApplicationDefaults(); }

    // A Tab into a box selects its text, leaving drops the selection, and a step replaces
    // the focused box's text and selects it: screen readers hear of none of these selection
    // changes (Orca said "Text unselected" and wrote the braille line again for each), only
    // of the focus and the text, and are not shown such a selection (Orca said "Selection
    // deleted." as typing replaced it). A selection the user makes is told and shown.
    void aBoxTellsNoSelectionOfItsOwnAccount()
    {
        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        editor::TextBox* odds = w.Box(editor::txtOdds1);
        const QString value = odds->text();
        SelectionTrail trail(odds);
        w[editor::cmdSave]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w[editor::cmdSave], Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), odds);
        QCOMPARE(odds->selectedText(), value);
        QCOMPARE(ShownSelections(odds), 0);

        QTest::keyClick(odds, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w[editor::txtOdds2]);
        QCOMPARE(odds->selectedText(), QString());

        QTest::keyClick(w[editor::txtOdds2], Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), odds);
        QTest::keyClick(odds, Qt::Key_PageDown);
        const QString next = QString::fromStdString(w.State().txtOdds[1]);
        QVERIFY(next != value);
        QCOMPARE(odds->text(), next);
        QCOMPARE(odds->selectedText(), next);
        QCOMPARE(ShownSelections(odds), 0);
        QVERIFY(trail.news.size() >= 4);
        QCOMPARE(trail.Told(), std::vector<SelectionNews>{});

        QTest::keyClick(odds, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(trail.Told().size(), std::size_t{1});
        QTest::keyClick(odds, Qt::Key_End);
        QTest::keyClick(odds, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(ShownSelections(odds), 1);
        // A step's selection is the box's own again.
        QTest::keyClick(odds, Qt::Key_PageUp);
        QCOMPARE(odds->selectedText(), value);
        QCOMPARE(ShownSelections(odds), 0);
    }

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
        // Said once: the path box, which a screen reader reads as it takes the focus, leaves the
        // reason to the notice while that stands, and holds it again once it has gone.
        QCOMPARE(DescriptionOf(w[editor::txtFile]), QString());
        // As its time runs out.
        qobject_cast<editor::NoticeLabel*>(notice)->dismiss();
        QCOMPARE(DescriptionOf(w[editor::txtFile]), reason);
        QCOMPARE(listener.alerts, std::vector<QString>{reason});
        QCOMPARE(w.beeper.beeps, 0);
    }

    // A key that does nothing reaches the logic, whose reason is said: the arrows' keys while
    // greyed at a table's end or on a rejected path, and Ctrl+Z in a box with no typing.
    void aKeyThatDoesNothingSaysWhy()
    {
        const struct {
            const char* name;
            harness::StartPath start;
            editor::Control focus;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            int nextsBefore;
        } cases[] = {
            {"Page Up at the first record", harness::StartPath::SampleRom, editor::cmdNext, Qt::Key_PageUp,
             Qt::NoModifier, 0},
            {"Alt+Right at the last record", harness::StartPath::SampleRom, editor::txtOdds1, Qt::Key_Right,
             Qt::AltModifier, rom::kChapter5RecordCount - 1},
            {"Page Down on a rejected path", harness::StartPath::NoFile, editor::cmdDefault, Qt::Key_PageDown,
             Qt::NoModifier, 0},
            {"Ctrl+Z in an odds box with no typing", harness::StartPath::SampleRom, editor::txtOdds2, Qt::Key_Z,
             Qt::ControlModifier, 0},
        };
        for (const auto& c : cases) {
            EditorWindow w(c.start);
            QVERIFY2(w.ShowAndActivate(), c.name);
            for (int k = 0; k < c.nextsBefore; ++k) QTest::keyClick(w[editor::cmdNext], Qt::Key_PageDown);
            w[c.focus]->setFocus(Qt::TabFocusReason);
            const editor::EditorState before = w.State();
            AlertListener listener;
            QTest::keyClick(w[c.focus], c.key, c.modifiers);
            QVERIFY2(w.State().announcement.serial == before.announcement.serial + 1, c.name);
            QCOMPARE(listener.alerts, std::vector<QString>{QString::fromStdString(w.State().announcement.text)});
            QVERIFY2(w.State().txtOffset == before.txtOffset && w.State().txtOdds == before.txtOdds, c.name);
            QCOMPARE(QApplication::focusWidget(), w[c.focus]);
        }
    }

    // The window's description names every key at its first activation; once it has been
    // left, a return reads no list again, and pending edits are said once, as they begin.
    void theWindowsDescriptionNamesEveryKeyAtTheFirstActivationOnly()
    {
        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        const QString keys = QStringLiteral(
            "Keys: PgUp previous record, PgDown next record, Ctrl+S save record, Ctrl+Z undo changes, Ctrl+O browse "
            "for a ROM file, Ctrl+G show offset, F2 monster ID listing.");
        QCOMPARE(DescriptionOf(w.window.get()), keys);

        AlertListener listener;
        QWidget* odds = w[editor::txtOdds2];
        odds->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(odds, Qt::Key_End);
        QTest::keyClick(odds, Qt::Key_Backspace);
        QTest::keyClick(odds, Qt::Key_Backspace);
        QCOMPARE(listener.alerts, std::vector<QString>{QStringLiteral("Unsaved changes")});
        QCOMPARE(DescriptionOf(w.window.get()), keys);

        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        w.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
        QCOMPARE(DescriptionOf(w.window.get()), QString());
        QCOMPARE(listener.alerts, std::vector<QString>{QStringLiteral("Unsaved changes")});
    }
};

QTEST_MAIN(FrmVorlSpeechTest)
#include "frm_vorl_speech_test.moc"
