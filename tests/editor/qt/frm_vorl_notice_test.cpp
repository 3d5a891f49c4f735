// The failure notice as the user meets it: beside the control used, in the state's words,
// spoken as an alert, without a message box and without taking the focus, gone after a
// few seconds or at the next input. Its words are the logic's, whose tests pin them; here
// they come from the state.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "app/qt/application.h"
#include "editor/announcement.h"
#include "editor/qt/notice_label.h"
#include "harness/qt/alert_listener.h"
#include "harness/qt/editor_window.h"
#include "harness/qt/palettes.h"
#include "harness/qt/user.h"
#include "harness/temp_folder.h"
#include "sample_rom/sample_rom.h"

using harness::AlertListener;
using harness::Click;
using harness::EditorWindow;
using harness::ReplaceText;

namespace {

// Looks the label up by object name, so it gives null when the window has no child of that name.
// Tests that need showBeside, lines or dismiss cast the result to editor::NoticeLabel.
QLabel* NoticeOf(const EditorWindow& w) { return w.window->findChild<QLabel*>(QStringLiteral("notice")); }

// topLevelWidgets() also lists hidden windows, hence the isVisible filter. Comparing the count
// before and after a failure shows whether a message box or other window was opened.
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
    // geometry() is relative to the parent widget, so the comparison holds for a notice and an
    // anchor that share one parent.
    const QRect box = notice->geometry();
    const QRect control = anchor->geometry();
    const bool inside = notice->parentWidget()->rect().contains(box);
    // QRect::bottom() is the last row inside the rectangle, so touching boxes differ by 1. For a
    // control with top 100 and height 20, bottom is 119: a notice top of 120 to 123 passes, and
    // 124 fails with a difference of 5.
    const bool below = box.top() > control.bottom() && box.top() - control.bottom() <= 4;
    const bool above = box.bottom() < control.top() && control.top() - box.bottom() <= 4;
    const bool sideways = box.left() <= control.right() && box.right() >= control.left();
    return inside && (below || above) && sideways;
}

// What the notice must leave in view, the most important first: the chapter in force, as the
// state has it, then the offset box where shown and the path box.
QList<QRect> KeepClear(const EditorWindow& w)
{
    QList<QRect> areas;
    if (w.State().cmdDefaultFace == editor::FaceColour::Highlight3D) areas.append(w[editor::cmdDefault]->geometry());
    if (w.State().cmdDefault2Face == editor::FaceColour::Highlight3D) areas.append(w[editor::cmdDefault2]->geometry());
    if (w.State().txtOffsetVisible) areas.append(w[editor::txtOffset]->geometry());
    areas.append(w[editor::txtFile]->geometry());
    return areas;
}

QString Where(const QLabel* notice)
{
    const QRect box = notice->geometry();
    return QStringLiteral("notice at (%1, %2) %3 x %4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
}

// Expected words are read from the state, so rewording a message in the logic does not break these
// tests.
QString NoticeInState(const EditorWindow& w) { return QString::fromStdString(w.State().notice.text); }

// One row of the failure table. `used` serves twice: the notice must stand beside that control,
// and the focus must still be on it afterwards.
struct Failure {
    const char* name;
    std::function<void(EditorWindow&)> act;  // ends with the input that fails
    editor::Control used;
};

std::vector<Failure> Failures()
{
    return {
        {"odds out of range",
         [](EditorWindow& w) {
             ReplaceText(w[editor::txtOdds1], "256");
             Click(w[editor::cmdSave]);
         },
         editor::cmdSave},
        {"the file removed before Save",
         [](EditorWindow& w) {
             std::filesystem::remove(w.romPath);
             Click(w[editor::cmdSave]);
         },
         editor::cmdSave},
        {"Undo on a record past the end",
         [](EditorWindow& w) {
             Click(w[editor::lblShow]);
             ReplaceText(w[editor::txtOffset], "7FFFC");
             Click(w[editor::cmdUndo]);
         },
         editor::cmdUndo},
        {"Next onto a record past the end",
         [](EditorWindow& w) {
             Click(w[editor::lblShow]);
             ReplaceText(w[editor::txtOffset], "7FFF8");
             Click(w[editor::cmdNext]);
         },
         editor::cmdNext},
        {"odds out of range, the offset box shown",
         [](EditorWindow& w) {
             Click(w[editor::lblShow]);
             ReplaceText(w[editor::txtOdds1], "256");
             Click(w[editor::cmdSave]);
         },
         editor::cmdSave},
        {"odds out of range, the offset box shown and Chapter 2 in force",
         [](EditorWindow& w) {
             Click(w[editor::lblShow]);
             Click(w[editor::cmdDefault2]);
             ReplaceText(w[editor::txtOdds1], "256");
             Click(w[editor::cmdSave]);
         },
         editor::cmdSave},
        {"Previous on a file removed",
         [](EditorWindow& w) {
             Click(w[editor::cmdNext]);
             std::filesystem::remove(w.romPath);
             Click(w[editor::cmdPrev]);
         },
         editor::cmdPrev},
        {"Chapter 5 on a file cut short, Chapter 2 in force",
         [](EditorWindow& w) {
             Click(w[editor::cmdDefault2]);
             std::filesystem::resize_file(w.romPath, 1000);
             Click(w[editor::cmdDefault]);
         },
         editor::cmdDefault},
        {"Chapter 2 on a file cut short",
         [](EditorWindow& w) {
             std::filesystem::resize_file(w.romPath, 1000);
             Click(w[editor::cmdDefault2]);
         },
         editor::cmdDefault2},
    };
}

}  // namespace

class FrmVorlNoticeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { app::ApplyApplicationDefaults(); }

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

        QVERIFY(!NoticeInState(w).isEmpty());
        QCOMPARE(notice->text(), NoticeInState(w));
        QVERIFY(notice->isVisible());
        QVERIFY2(StandsBeside(notice, w[failure.used]), qPrintable(Where(notice)));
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
        // Exactly where a notice placed at that control stands, not at a neighbour of it.
        const QRect shown = notice->geometry();
        auto* placed = qobject_cast<editor::NoticeLabel*>(notice);
        QVERIFY(placed);
        placed->showBeside(notice->text(), w[failure.used], KeepClear(w));
        QCOMPARE(notice->geometry(), shown);
        placed->dismiss();
    }

    // Wherever a failure puts its notice, the chapter in force stays in view, and so does
    // the path box; the offset box is covered only where no place of the notice's size beside
    // the control used (just below or above it, meeting it sideways, within the window)
    // leaves both it and the chapter in force clear.
    void aNoticeLeavesTheChapterInForceAndTheBoxesInView_data()
    {
        QTest::addColumn<int>("row");
        const std::vector<Failure> failures = Failures();
        for (std::size_t row = 0; row < failures.size(); ++row) QTest::newRow(failures[row].name) << int(row);
        QTest::newRow("a file too short at start-up") << -1;
    }
    void aNoticeLeavesTheChapterInForceAndTheBoxesInView()
    {
        QFETCH(int, row);
        harness::TempFolder folder;
        const std::string shortFile = folder.Write("short.nes", std::vector<std::uint8_t>(1000));
        EditorWindow w(harness::StartPath::SampleRom,
                       row < 0 ? std::optional<std::string>(shortFile) : std::optional<std::string>());
        QVERIFY(w.ShowAndActivate());
        if (row >= 0) Failures()[row].act(w);
        const QWidget* used = w[row < 0 ? editor::txtFile : Failures()[row].used];
        const QLabel* notice = NoticeOf(w);
        QVERIFY(notice->isVisible());
        const QRect box = notice->geometry();
        QVERIFY2(StandsBeside(notice, used), qPrintable(Where(notice)));

        QRect inForce;
        for (const auto& [chapter, face] : {std::pair{editor::cmdDefault, w.State().cmdDefaultFace},
                                            std::pair{editor::cmdDefault2, w.State().cmdDefault2Face}}) {
            if (face != editor::FaceColour::Highlight3D) continue;
            QVERIFY2(inForce.isNull(), "two chapters in force");
            inForce = w[chapter]->geometry();
        }
        QVERIFY2(!inForce.isNull(), "no chapter in force");
        QVERIFY2(!box.intersects(inForce), qPrintable(Where(notice)));
        QVERIFY2(!box.intersects(w[editor::txtFile]->geometry()), qPrintable(Where(notice)));

        const QRect offset = w[editor::txtOffset]->geometry();
        if (!w[editor::txtOffset]->isVisible() || !box.intersects(offset)) return;
        const QRect control = used->geometry();
        for (const int top : {control.bottom() + 3, control.top() - 2 - box.height()}) {
            for (int left = control.left() - box.width() + 1; left <= control.right(); ++left) {
                const QRect place(QPoint(left, top), box.size());
                if (!w.window->rect().contains(place)) continue;
                QVERIFY2(
                    place.intersects(inForce) || place.intersects(offset),
                    qPrintable(Where(notice) +
                               QStringLiteral(" covers the offset box, but (%1, %2) would not").arg(left).arg(top)));
            }
        }
    }

    // Saved from the keyboard while typing: the notice stands beside Save, and the focus
    // stays in the box being typed in.
    void aNoticeLeavesTheFocusWhereTheUserIs()
    {
        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        QLabel* notice = NoticeOf(w);
        ReplaceText(w[editor::txtOdds1], "256");
        // Here the control used and the focused control differ: the shortcut acts as Save while
        // the key goes to the odds box. The failure table cannot show this, since its rows end
        // with both on the same control.
        QTest::keyClick(w[editor::txtOdds1], Qt::Key_S, Qt::ControlModifier);
        QVERIFY(notice->isVisible());
        QVERIFY(!NoticeInState(w).isEmpty());
        QCOMPARE(notice->text(), NoticeInState(w));
        QVERIFY(StandsBeside(notice, w[editor::cmdSave]));
        QCOMPARE(QApplication::focusWidget(), w[editor::txtOdds1]);
        QCOMPARE(QApplication::activeWindow(), w.window.get());
    }

    // A failed Save's notice stands at Save itself. Its neighbours on the row are where a
    // wrongly chosen control would put it, and a notice this short stands apart from each.
    void aFailedSavesNoticeStandsAtSaveNotAtItsNeighbours()
    {
        harness::TempFolder folder;
        const std::string path = folder.Write("a.nes", sample_rom::MakeSampleRom());
        EditorWindow w(harness::StartPath::SampleRom, path);
        QVERIFY(w.ShowAndActivate());
        auto* notice = qobject_cast<editor::NoticeLabel*>(NoticeOf(w));
        QVERIFY(notice);
        std::filesystem::remove(harness::PathFromUtf8(path));
        Click(w[editor::cmdSave]);
        QVERIFY(notice->isVisible());
        const QRect shown = notice->geometry();

        const QString text = notice->text();
        notice->showBeside(text, w[editor::cmdSave], KeepClear(w));
        QCOMPARE(notice->geometry(), shown);
        // Kept clear of the same areas, neighbours may share a place; with nothing to keep
        // clear, each stands apart.
        notice->showBeside(text, w[editor::cmdSave]);
        const QRect atSave = notice->geometry();
        for (const editor::Control neighbour : {editor::cmdPrev, editor::cmdUndo, editor::cmdNext}) {
            notice->showBeside(text, w[neighbour]);
            QVERIFY2(notice->geometry() != atSave,
                     qPrintable(QStringLiteral("too wide to tell Save from ") + w[neighbour]->objectName()));
        }
        notice->dismiss();
    }

    void theNextKeyOrClickTakesTheNoticeAwayAndTheSameFailureShowsAgain()
    {
        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        QLabel* notice = NoticeOf(w);
        // Created after the window is shown and activated, so the start-up announcement is not
        // among the alerts counted at the end.
        AlertListener listener;
        ReplaceText(w[editor::txtOdds1], "256");

        Click(w[editor::cmdSave]);
        QVERIFY(notice->isVisible());
        const QString said = NoticeInState(w);
        // A bare Shift types nothing and presses no button, so the notice goes because of the key
        // event itself.
        QTest::keyClick(w[editor::cmdSave], Qt::Key_Shift);
        QVERIFY(notice->isHidden());

        Click(w[editor::cmdSave]);
        QVERIFY(notice->isVisible());
        // Sent to the window handle and not to a chosen widget, so Qt finds the receiver from the
        // position, as it does for a real mouse.
        QTest::mouseClick(w.window->windowHandle(), Qt::LeftButton, {}, QPoint(275, 140));
        QVERIFY(notice->isHidden());

        // The edit, then two notices.
        QCOMPARE(listener.alerts.size(), std::size_t{3});
        QCOMPARE(listener.alerts[0], QString::fromStdString(editor::UnsavedChangesAnnouncement()));
        QVERIFY(!said.isEmpty());
        QCOMPARE(listener.alerts[1], said);
        QCOMPARE(listener.alerts[2], said);
        // One beep for each failed Save; neither the key nor the click that dismisses a notice
        // adds one.
        QCOMPARE(w.beeper.beeps, 2);
    }

    // A two-line notice covers other controls; the click that takes it away is not theirs.
    void aClickOnTheNoticeTakesItAwayAndPressesNothingUnderneath_data()
    {
        QTest::addColumn<bool>("twice");
        // A double-click brings a second press at the same point, when the first may already have
        // hidden the notice; that press must not reach the control below either.
        QTest::newRow("click") << false;
        QTest::newRow("double-click") << true;
    }
    void aClickOnTheNoticeTakesItAwayAndPressesNothingUnderneath()
    {
        QFETCH(bool, twice);
        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        QLabel* notice = NoticeOf(w);
        ReplaceText(w[editor::txtOdds1], "256");
        Click(w[editor::cmdSave]);
        QVERIFY(notice->isVisible());
        const QWidget* covered = nullptr;
        // Takes the first control whose centre lies under the notice and which is visible, enabled
        // and focusable by click. Without those conditions an unpressed control would prove
        // nothing, and the last check, that a later click focuses it, could not hold.
        for (int which = 0; which < editor::kControlCount && !covered; ++which) {
            const QWidget* control = w[editor::Control(which)];
            const bool takesClicks = control->isEnabled() && (control->focusPolicy() & Qt::ClickFocus);
            if (control->isVisible() && takesClicks && notice->geometry().contains(control->geometry().center())) {
                covered = control;
            }
        }
        // Should the layout change so that no such control is covered, the test fails here instead
        // of passing without having tested anything.
        QVERIFY2(covered, "the notice covers the middle of no control that takes clicks");
        // A copy taken after the failed Save, so the comparison below shows only what the click
        // changed.
        const editor::EditorState before = w.State();
        AlertListener listener;

        const QPoint at = covered->geometry().center();
        if (twice) {
            QTest::mouseDClick(w.window->windowHandle(), Qt::LeftButton, {}, at);
        } else {
            QTest::mouseClick(w.window->windowHandle(), Qt::LeftButton, {}, at);
        }
        QVERIFY(notice->isHidden());
        QVERIFY2(w.State() == before, qPrintable(covered->objectName() + QStringLiteral(" was pressed")));
        QVERIFY(listener.alerts.empty());
        // The one beep is the failed Save's; the click on the notice adds none.
        QCOMPARE(w.beeper.beeps, 1);
        QCOMPARE(QApplication::focusWidget(), w[editor::cmdSave]);

        // The control itself takes the next click as usual.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(w.window->windowHandle(), Qt::LeftButton, {}, at);
        QCOMPARE(QApplication::focusWidget(), covered);
    }

    // A click on a notice where it covers a text box reaches the box, whose click would
    // otherwise be lost: the focus and the caret go there, and the notice goes away.
    void aClickOnTheNoticeOverATextBoxReachesTheBox()
    {
        int covering = 0;
        for (const Failure& failure : Failures()) {
            EditorWindow w;
            QVERIFY(w.ShowAndActivate());
            QLabel* notice = NoticeOf(w);
            failure.act(w);
            QVERIFY2(notice->isVisible(), failure.name);
            QWidget* covered = nullptr;
            for (int which = 0; which < editor::kControlCount && !covered; ++which) {
                QWidget* control = w[editor::Control(which)];
                if (editor::kControls[which].kind == editor::ControlKind::TextBox && control->isVisible() &&
                    control->isEnabled() && notice->geometry().contains(control->geometry().center()))
                    covered = control;
            }
            if (!covered) continue;
            ++covering;
            const editor::EditorState before = w.State();
            QTest::mouseClick(w.window->windowHandle(), Qt::LeftButton, {}, covered->geometry().center());
            QVERIFY2(notice->isHidden(), failure.name);
            QVERIFY2(QApplication::focusWidget() == covered, failure.name);
            QVERIFY2(w.State() == before, failure.name);
        }
        QVERIFY2(covering > 0, "no notice covers a text box");
    }

    // Its own colours, the same on every desktop: an edge all round that stands out on the
    // black window, and text that reads on its face.
    void theNoticeHasAVisibleEdgeAndReadableTextOnEveryPalette_data()
    {
        QTest::addColumn<QPalette>("palette");
        for (const harness::DesktopPalette& desktop : harness::DesktopPalettes()) {
            QTest::newRow(qPrintable(desktop.name)) << desktop.palette;
        }
    }
    void theNoticeHasAVisibleEdgeAndReadableTextOnEveryPalette()
    {
        QFETCH(QPalette, palette);
        const QPalette before = QApplication::palette();
        // Set before the window is built, so the window is created and painted under the palette
        // being tested.
        QApplication::setPalette(palette);
        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        QLabel* notice = NoticeOf(w);
        ReplaceText(w[editor::txtOdds1], "256");
        Click(w[editor::cmdSave]);
        QVERIFY(notice->isVisible());
        // Pixels are looked up below by widget coordinates, which match the image one to one at a
        // device pixel ratio of 1.
        const QImage shot = w.window->grab().toImage();
        // The palette belongs to the whole application and outlives this test. It is put back as
        // soon as the picture is taken, so a failing pixel check below cannot leave it in force
        // for later rows.
        QApplication::setPalette(before);

        const QRect box = notice->geometry();
        // Three pixels in from the bottom left corner, inside the edge, taken as the bare
        // background that the text is measured against.
        const QColor face = shot.pixelColor(box.left() + 3, box.bottom() - 3);
        QVERIFY2(face != palette.color(QPalette::ToolTipBase), "the notice wears the tooltip's colours");
        const QPoint middle = box.center();
        // The middle of each of the four sides, so an edge missing on any one side is caught.
        for (const QPoint& edge : {QPoint(box.left(), middle.y()), QPoint(box.right(), middle.y()),
                                   QPoint(middle.x(), box.top()), QPoint(middle.x(), box.bottom())}) {
            const QColor colour = shot.pixelColor(edge);
            QVERIFY2(harness::Contrast(colour, Qt::black) >= 3.0,
                     qPrintable(QStringLiteral("edge %1 at (%2, %3)").arg(colour.name()).arg(edge.x()).arg(edge.y())));
        }
        // 1.0 is the ratio of a colour to itself, so a notice without text stays there and fails.
        // The maximum is kept because smoothed glyph borders blend into the face, and only the
        // strongest pixels show the text's real colour. The loops skip two pixels on each side so
        // that the edge cannot count as text.
        double text = 1.0;
        for (int y = box.top() + 2; y < box.bottom() - 1; ++y) {
            for (int x = box.left() + 2; x < box.right() - 1; ++x)
                text = std::max(text, harness::Contrast(shot.pixelColor(x, y), face));
        }
        QVERIFY2(text >= 4.5, qPrintable(QStringLiteral("text contrast %1").arg(text)));
    }

    // What the notice paints in the window's width, against what it says.
    void aLongNoticeIsShortenedInTheMiddleAndKeepsItsLastWordsTogether_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("longWord");  // shortened in the middle; empty where none is too long
        const QString name = QStringLiteral("Dragon_Warrior_IV_casino_hack_version_three_final_really.nes");
        QTest::newRow("a long file name")
            << QStringLiteral("Not loaded: %1 cannot be read: permission denied.").arg(name) << name;
        QTest::newRow("odds out of range")
            << QStringLiteral("Not saved: odds 2 must be a whole number from 0 to 255.") << QString();
        QTest::newRow("past the end")
            << QStringLiteral("Not loaded: the record at 7FFFC runs past the end of the file (524,288 bytes).")
            << QString();
        // With no space to break at, shortening is the only way to make this text fit.
        QTest::newRow("one word") << name << name;
    }
    void aLongNoticeIsShortenedInTheMiddleAndKeepsItsLastWordsTogether()
    {
        QFETCH(QString, text);
        QFETCH(QString, longWord);
        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        auto* notice = qobject_cast<editor::NoticeLabel*>(NoticeOf(w));
        QVERIFY(notice);
        // Called directly, with no failure behind it, so the layout is tested on chosen texts
        // whatever the logic would say.
        notice->showBeside(text, w[editor::txtFile]);

        // The label keeps the full message even where the painted lines are shortened.
        QCOMPARE(notice->text(), text);
        QVERIFY(w.window->rect().contains(notice->geometry()));
        const QStringList lines = notice->lines();
        QVERIFY(!lines.isEmpty());
        const QFontMetrics metrics = notice->fontMetrics();
        for (const QString& line : lines) {
            QVERIFY2(metrics.horizontalAdvance(line) < notice->width() - 4, qPrintable(line));
        }
        // Line breaks stand where spaces were, so joining with spaces and turning no-break spaces
        // back rebuilds the message: "from 0" and "to 255." on two lines give "from 0 to 255."
        // again.
        QString painted = lines.join(QLatin1Char(' '));
        painted.replace(QChar(0x00A0), QLatin1Char(' '));
        if (longWord.isEmpty()) {
            QCOMPARE(painted, text);
        } else {
            QVERIFY2(!painted.contains(longWord), qPrintable(painted));
            // For the long file name these are "Dragon" and "ly.nes". The pattern escapes the dot
            // and allows no whitespace around the ellipsis, so the cut must fall inside that one
            // word with both ends kept.
            const QString start = longWord.left(6);
            const QString end = longWord.right(6);
            const QRegularExpression shortened(QRegularExpression::escape(start) + QStringLiteral("\\S*…\\S*") +
                                               QRegularExpression::escape(end));
            QVERIFY2(painted.contains(shortened), qPrintable(painted));
            QCOMPARE(painted.count(QChar(0x2026)), 1);
        }
        // The last line is never a lone word: "255." goes with "to".
        if (lines.size() > 1) QVERIFY2(lines.last().contains(QChar(0x00A0)), qPrintable(lines.last()));
        notice->dismiss();
    }

    void theNoticeGoesAwayByItselfAfterAFewSeconds()
    {
        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        QLabel* notice = NoticeOf(w);
        ReplaceText(w[editor::txtOdds1], "256");
        Click(w[editor::cmdSave]);
        QVERIFY(notice->isVisible());
        // Read from the label's own constant, so the test follows a change of the duration.
        const auto duration = int(editor::NoticeLabel::kDuration.count());
        QTest::qWait(duration / 2);
        QVERIFY(notice->isVisible());
        // Still visible at half the duration, the notice then gets up to one more full duration,
        // so it must go between 0.5 and 1.5 times the constant. The slack absorbs slow timers.
        QTRY_VERIFY_WITH_TIMEOUT(notice->isHidden(), duration);
        QCOMPARE(QApplication::focusWidget(), w[editor::cmdSave]);
    }

    void aStartUpOnAFileTooShortForTheRecordShowsTheNoticeOnceTheWindowIsShown()
    {
        harness::EditorOnRom rom(std::vector<std::uint8_t>(1000));
        // Stored before the window is built, so that start-up finds a path to load.
        harness::StorePath(rom.settings, rom.romPath);
        AlertListener listener;
        editor::frmVorl window(rom.editor);
        // The listener exists before the window, so this shows that construction alone says
        // nothing; words spoken then would come before there is a window on screen.
        QVERIFY(listener.alerts.empty());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* notice = window.findChild<QLabel*>(QStringLiteral("notice"));
        const QString text = QString::fromStdString(rom.editor.State().notice.text);
        QVERIFY(!text.isEmpty());
        QCOMPARE(notice->text(), text);
        QVERIFY(notice->isVisible());
        QVERIFY(StandsBeside(notice, window.control(editor::txtFile)));
        // Said once screen readers can hear the window: at its activation, or a moment after
        // its showing where it is not activated.
        QTRY_COMPARE(listener.alerts, std::vector<QString>{text});
        QCOMPARE(QApplication::focusWidget(), window.control(editor::txtFile));
    }

    // A file taken though its header is not the game's: its notice stands beside the path box,
    // and the warning and the record shown are said in one alert, the warning first.
    void aForeignImageIsNoticedAndItsRecordSaidInTheSameAlert()
    {
        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        std::vector<std::uint8_t> foreign = w.rom->image;
        foreign[0] = 'X';
        const std::string path = w.rom->folder.Write("foreign.nes", foreign);
        AlertListener listener;
        w.Box(editor::txtFile)->setText(QString::fromStdString(path));

        const QString text = QString::fromStdString(w.State().notice.text);
        QVERIFY(text.startsWith(QStringLiteral("foreign.nes does not look like a Dragon Warrior 4 ROM")));
        auto* notice = w.window->findChild<QLabel*>(QStringLiteral("notice"));
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), text);
        QVERIFY(StandsBeside(notice, w[editor::txtFile]));
        QVERIFY(w[editor::cmdSave]->isEnabled());
        QCOMPARE(listener.alerts,
                 std::vector<QString>{text + QLatin1Char(' ') + QString::fromStdString(w.State().announcement.text)});
        QCOMPARE(w.beeper.beeps, 0);
    }

    void whatEndsSilentlyShowsNoNotice()
    {
        AlertListener listener;
        EditorWindow missing(harness::StartPath::NoFile);
        QVERIFY(missing.ShowAndActivate());
        // Start-up's own word on the missing file; a preset after it is said, with no notice.
        QVERIFY(!missing.State().pathRejection.empty());
        QTRY_COMPARE(listener.alerts, std::vector<QString>{QString::fromStdString(missing.State().pathRejection)});
        listener.alerts.clear();
        Click(missing[editor::cmdDefault2]);
        QVERIFY(NoticeOf(missing)->isHidden());
        QCOMPARE(listener.alerts, std::vector<QString>{QString::fromStdString(missing.State().announcement.text)});
        missing.window->close();
        listener.alerts.clear();

        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        // The start-up record is announced like any other, once the window can be heard.
        QVERIFY(!w.State().announcement.text.empty());
        QCOMPARE(listener.alerts, std::vector<QString>{QString::fromStdString(w.State().announcement.text)});
        listener.alerts.clear();
        ReplaceText(w[editor::txtOdds1], "7");
        Click(w[editor::cmdSave]);
        QVERIFY(NoticeOf(w)->isHidden());
        // The edit is said, and the save that writes it.
        QCOMPARE(listener.alerts, (std::vector<QString>{QString::fromStdString(editor::UnsavedChangesAnnouncement()),
                                                        QString::fromStdString(w.State().announcement.text)}));
    }
};

// Supplies main() with a QApplication. The moc output is included after it because a Q_OBJECT
// class defined in a .cpp file needs its generated code in the same translation unit.
QTEST_MAIN(FrmVorlNoticeTest)
#include "frm_vorl_notice_test.moc"
