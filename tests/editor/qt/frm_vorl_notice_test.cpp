// The failure notice as the user meets it: beside the control used, in the state's words,
// spoken as an alert, without a message box and without taking the focus, gone after a
// few seconds or at the next input.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "editor/qt/notice_label.h"
#include "harness/qt/editor_window.h"

using harness::EditorWindow;

namespace {

// Notes the accessible name of each notification as it starts showing: what a screen
// reader speaks as an alert.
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
            // The notification holds its message as a label, where Orca finds it for braille.
            if (iface && iface->role() == QAccessible::Notification && iface->childCount() == 1)
                alerts.push_back(iface->child(0)->text(QAccessible::Name));
        }
        return false;
    }
};

QLabel* NoticeOf(const EditorWindow& w) { return w.window->findChild<QLabel*>(QStringLiteral("notice")); }

void ReplaceText(QWidget* box, const QString& text)
{
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

void Click(const EditorWindow& w, editor::Control which) { QTest::mouseClick(w[which], Qt::LeftButton); }

int VisibleTopLevels()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) count += widget->isVisible() ? 1 : 0;
    return count;
}

// The notice lies inside the window, just below or just above `anchor`, overlapping it
// sideways.
bool StandsBeside(const QLabel* notice, const QWidget* anchor)
{
    const QRect box = notice->geometry();
    const QRect control = anchor->geometry();
    const bool inside = notice->parentWidget()->rect().contains(box);
    const bool below = box.top() > control.bottom() && box.top() - control.bottom() <= 4;
    const bool above = box.bottom() < control.top() && control.top() - box.bottom() <= 4;
    const bool sideways = box.left() <= control.right() && box.right() >= control.left();
    return inside && (below || above) && sideways;
}

struct Failure {
    const char* name;
    std::function<void(EditorWindow&)> act;  // ends with the input that fails
    editor::Control used;
    const char* text;
};

std::vector<Failure> Failures()
{
    return {
        {"odds out of range",
         [](EditorWindow& w) {
             ReplaceText(w[editor::txtOdds1], "256");
             Click(w, editor::cmdSave);
         },
         editor::cmdSave, "Not saved: odds 2 must be a whole number from 0 to 255."},
        {"the file removed before Save",
         [](EditorWindow& w) {
             std::filesystem::remove(w.romPath);
             Click(w, editor::cmdSave);
         },
         editor::cmdSave, "Not saved: rom.nes no longer exists."},
        {"Undo on a record past the end",
         [](EditorWindow& w) {
             Click(w, editor::lblShow);
             ReplaceText(w[editor::txtOffset], "7FFFC");
             Click(w, editor::cmdUndo);
         },
         editor::cmdUndo, "Not loaded: the record at 7FFFC runs past the end of the file (524,288 bytes)."},
        {"Next onto a record past the end",
         [](EditorWindow& w) {
             Click(w, editor::lblShow);
             ReplaceText(w[editor::txtOffset], "7FFF8");
             Click(w, editor::cmdNext);
         },
         editor::cmdNext, "Not loaded: the record at 80000 runs past the end of the file (524,288 bytes)."},
        {"Chapter 2 on a file cut short",
         [](EditorWindow& w) {
             std::filesystem::resize_file(w.romPath, 1000);
             Click(w, editor::cmdDefault2);
         },
         editor::cmdDefault2, "Not loaded: the record at 62DBF runs past the end of the file (1,000 bytes)."},
    };
}

}  // namespace

class FrmVorlNoticeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create("Fusion")); }

    void aFailureShowsItsNoticeBesideTheControlUsedAndSpeaksIt_data()
    {
        QTest::addColumn<int>("row");
        const std::vector<Failure> failures = Failures();
        for (std::size_t row = 0; row < failures.size(); ++row) QTest::newRow(failures[row].name) << int(row);
    }
    void aFailureShowsItsNoticeBesideTheControlUsedAndSpeaksIt()
    {
        QFETCH(int, row);
        const Failure failure = Failures()[row];
        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        QLabel* notice = NoticeOf(w);
        QVERIFY(notice);
        QVERIFY(notice->isHidden());
        const int topLevels = VisibleTopLevels();
        AlertListener listener;

        failure.act(w);

        QCOMPARE(notice->text(), QString::fromUtf8(failure.text));
        QCOMPARE(QString::fromStdString(w.State().notice.text), notice->text());
        QVERIFY(notice->isVisible());
        QVERIFY2(StandsBeside(notice, w[failure.used]), qPrintable(QStringLiteral("notice at (%1, %2) %3 x %4")
                                                                       .arg(notice->x())
                                                                       .arg(notice->y())
                                                                       .arg(notice->width())
                                                                       .arg(notice->height())));
        // Spoken once, after what the act itself announced (a revealed offset box).
        QVERIFY(!listener.alerts.empty());
        QCOMPARE(listener.alerts.back(), notice->text());
        QCOMPARE(std::count(listener.alerts.begin(), listener.alerts.end(), notice->text()), 1);
        QCOMPARE(w.beeper.beeps, 1);
        // No message box, no other window, and the focus stays on the control used.
        QCOMPARE(VisibleTopLevels(), topLevels);
        QCOMPARE(QApplication::activeWindow(), w.window.get());
        QCOMPARE(QApplication::focusWidget(), w[failure.used]);
        QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
    }

    // Saved from the keyboard while typing: the notice stands beside Save, and the focus
    // stays in the box being typed in.
    void aNoticeLeavesTheFocusWhereTheUserIs()
    {
        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        QLabel* notice = NoticeOf(w);
        ReplaceText(w[editor::txtOdds1], "256");
        QTest::keyClick(w[editor::txtOdds1], Qt::Key_S, Qt::ControlModifier);
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), QStringLiteral("Not saved: odds 2 must be a whole number from 0 to 255."));
        QVERIFY(StandsBeside(notice, w[editor::cmdSave]));
        QCOMPARE(QApplication::focusWidget(), w[editor::txtOdds1]);
        QCOMPARE(QApplication::activeWindow(), w.window.get());
    }

    void theNextKeyOrClickTakesTheNoticeAwayAndTheSameFailureShowsAgain()
    {
        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        QLabel* notice = NoticeOf(w);
        AlertListener listener;
        ReplaceText(w[editor::txtOdds1], "256");

        Click(w, editor::cmdSave);
        QVERIFY(notice->isVisible());
        QTest::keyClick(w[editor::cmdSave], Qt::Key_Shift);
        QVERIFY(notice->isHidden());

        Click(w, editor::cmdSave);
        QVERIFY(notice->isVisible());
        QTest::mouseClick(w.window->windowHandle(), Qt::LeftButton, {}, QPoint(275, 140));
        QVERIFY(notice->isHidden());

        // A click on a control that the notice covers reaches the control.
        Click(w, editor::cmdSave);
        const QPoint chapter2 = w[editor::cmdDefault2]->geometry().center();
        QVERIFY2(notice->geometry().contains(chapter2), "the notice no longer covers Chapter 2; pick another control");
        QTest::mouseClick(w.window->windowHandle(), Qt::LeftButton, {}, chapter2);
        QVERIFY(notice->isHidden());
        QCOMPARE(w.State().txtOffset, std::string("62DBF"));

        // The edit, three notices, then the record that Chapter 2 shows.
        QCOMPARE(listener.alerts.size(), std::size_t{5});
        QCOMPARE(listener.alerts[0], QStringLiteral("Unsaved changes"));
        for (int n = 1; n < 4; ++n) QCOMPARE(listener.alerts[n], listener.alerts[1]);
        QVERIFY(listener.alerts[1].startsWith(QStringLiteral("Not saved: ")));
        QVERIFY(listener.alerts[4].startsWith(QStringLiteral("Chapter 2, match 1 of 20: ")));
        QCOMPARE(w.beeper.beeps, 3);
    }

    void theNoticeGoesAwayByItselfAfterAFewSeconds()
    {
        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        QLabel* notice = NoticeOf(w);
        ReplaceText(w[editor::txtOdds1], "256");
        Click(w, editor::cmdSave);
        QVERIFY(notice->isVisible());
        const auto duration = int(editor::NoticeLabel::kDuration.count());
        QTest::qWait(duration / 2);
        QVERIFY(notice->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(notice->isHidden(), duration);
        QCOMPARE(QApplication::focusWidget(), w[editor::cmdSave]);
    }

    void aStartUpOnAFileTooShortForTheRecordShowsTheNoticeOnceTheWindowIsShown()
    {
        harness::EditorOnRom rom(std::vector<std::uint8_t>(1000));
        harness::StorePath(rom.settings, rom.romPath);
        AlertListener listener;
        editor::frmVorl window(rom.editor);
        QVERIFY(listener.alerts.empty());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* notice = window.findChild<QLabel*>(QStringLiteral("notice"));
        const QString text =
            QStringLiteral("Not loaded: the record at 23EA4 runs past the end of the file (1,000 bytes).");
        QCOMPARE(notice->text(), text);
        QVERIFY(notice->isVisible());
        QVERIFY(StandsBeside(notice, window.control(editor::txtFile)));
        // Said once screen readers can hear the window: at its activation, or a moment after
        // its showing where it is not activated.
        QTRY_COMPARE(listener.alerts, std::vector<QString>{text});
        QCOMPARE(QApplication::focusWidget(), window.control(editor::txtFile));
    }

    void whatEndsSilentlyShowsNoNotice()
    {
        AlertListener listener;
        EditorWindow missing(harness::StartPath::NoFile);
        QVERIFY(missing.ShowAndActivate());
        // Start-up's own word on the missing file; a preset after it has nothing to add.
        QTRY_COMPARE(listener.alerts, std::vector<QString>{QStringLiteral("missing.nes does not exist.")});
        listener.alerts.clear();
        Click(missing, editor::cmdDefault2);
        QVERIFY(NoticeOf(missing)->isHidden());
        missing.window->close();

        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        // The start-up record is announced like any other, once the window can be heard.
        QCOMPARE(listener.alerts.size(), std::size_t{1});
        QVERIFY(listener.alerts[0].startsWith(QStringLiteral("Chapter 5, match 1 of 26: ")));
        listener.alerts.clear();
        ReplaceText(w[editor::txtOdds1], "7");
        Click(w, editor::cmdSave);
        QVERIFY(NoticeOf(w)->isHidden());
        // The edit is said; the save that writes it is not.
        QCOMPARE(listener.alerts, std::vector<QString>{QStringLiteral("Unsaved changes")});
    }
};

QTEST_MAIN(FrmVorlNoticeTest)
#include "frm_vorl_notice_test.moc"
