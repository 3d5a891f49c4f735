// Each event of the editor window's wiring, driven by a real click, key or text change,
// reaches the logic, and the window then shows the logic's new state.
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <optional>

#include "app/qt/application.h"
#include "harness/qt/editor_window.h"
#include "harness/qt/user.h"
#include "harness/temp_folder.h"
#include "platform/native_file_system.h"
#include "platform/qt/qt_settings_store.h"
#include "rom/rom_file.h"
#include "roster/monster_names.h"
#include "sample_rom/sample_rom.h"

using editor::Control;
using harness::EditorWindow;
using harness::ReplaceText;
using harness::StartPath;

namespace {

// Takes push buttons and line edits only. A control that is no QPushButton is treated as a
// QLineEdit without a check, so passing a label would call text() on null.
QString Text(QWidget* control)
{
    if (auto* button = qobject_cast<QPushButton*>(control)) return button->text();
    return qobject_cast<QLineEdit*>(control)->text();
}

// The window shows the record at `offset` of the image.
void ExpectRecordShown(const EditorWindow& w, std::int32_t offset)
{
    // An empty string means that the window matches the record; any other text becomes the failure
    // message. QVERIFY2 returns from this helper only, so after a failure the calling test still
    // runs on, although it is counted as failed.
    const std::string otherwise = harness::WindowShownOtherwise(*w.window, w.RecordAt(offset));
    QVERIFY2(otherwise.empty(), otherwise.c_str());
}

// Drags one file onto `target` and drops it there, as the window system delivers it.
bool Drop(QWidget* target, const QString& path)
{
    // The three events keep only a pointer to this data, so it has to live until the last of them
    // has been handled.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    // Event positions are in the target's own coordinates, so the same call works for the window
    // and for a box inside it.
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // A target that refuses the enter event gets no move or drop, so the refusal already decides
    // the result.
    if (!enter.isAccepted()) return false;
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

// Takes one control from each group that the path check switches. False means that at least one of
// the four is disabled, not that all are.
bool Accepted(const EditorWindow& w)
{
    return w[editor::cmdMonster0]->isEnabled() && w[editor::txtOdds0]->isEnabled() && w[editor::cmdSave]->isEnabled() &&
           w[editor::lblShow]->isEnabled();
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot with a `_data` partner once for each row
// that partner adds. Every test builds its own EditorWindow, so edits made in one window do not
// reach the next test; the clipboard is shared, and a test that pastes sets it first.
class FrmVorlWiringTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, so the application defaults are in place before any window
    // is built.
    void initTestCase() { app::ApplyApplicationDefaults(); }

    void startUpShowsTheFirstChapter5Record()
    {
        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        QCOMPARE(Text(w[editor::txtFile]), QString::fromStdString(w.romPath));
        // The offset box holds its text from the start, although its row stays hidden until
        // lblShow is clicked. The text is hexadecimal without a prefix.
        QCOMPARE(Text(w[editor::txtOffset]), QStringLiteral("23EA4"));
        ExpectRecordShown(w, rom::kChapter5TableOffset);
        QVERIFY(Accepted(w));
        // The first record of the table has none before it to step to.
        QVERIFY(!w[editor::cmdPrev]->isEnabled());
        QVERIFY(w[editor::lblShow]->isVisible());
        QVERIFY(!w[editor::txtOffset]->isVisible());
        QVERIFY(!w[editor::lblOffset]->isVisible());
    }

    void recordButtonsStepAndJump_data()
    {
        // Controls travel through the data table as plain ints and are cast back to Control when
        // they are clicked.
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QString>("offsetText");
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("prevEnabled");
        const int chapter5 = rom::kChapter5TableOffset;
        const int chapter2 = rom::kChapter2TableOffset;
        // A record takes 8 bytes, so one step from 23EA4 leads to 23EAC.
        QTest::newRow("Next") << QList<int>{editor::cmdNext} << "23EAC" << chapter5 + 8 << true;
        // Goes 23EA4, 23EAC, 23EB4 and back to 23EAC, so Previous must undo exactly one step and
        // stay enabled.
        QTest::newRow("Next, Next, Previous")
            << QList<int>{editor::cmdNext, editor::cmdNext, editor::cmdPrev} << "23EAC" << chapter5 + 8 << true;
        // A jump lands on the first record of the other table, where Previous is disabled again.
        QTest::newRow("Chapter 2") << QList<int>{editor::cmdDefault2} << "62DBF" << chapter2 << false;
        // The step taken in between must not be carried over: the jump back goes to the start of
        // the Chapter 5 table, not to 23EAC.
        QTest::newRow("Chapter 2, Next, Chapter 5")
            << QList<int>{editor::cmdDefault2, editor::cmdNext, editor::cmdDefault} << "23EA4" << chapter5 << false;
    }
    void recordButtonsStepAndJump()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(QString, offsetText);
        QFETCH(int, offset);
        QFETCH(bool, prevEnabled);
        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        for (int control : clicks) QTest::mouseClick(w[Control(control)], Qt::LeftButton);
        // The box and the logic's own text are compared separately, so a box left stale and a
        // logic that did not move fail on different lines.
        QCOMPARE(Text(w[editor::txtOffset]), offsetText);
        QCOMPARE(QString::fromStdString(w.State().txtOffset), offsetText);
        ExpectRecordShown(w, offset);
        QCOMPARE(w[editor::cmdPrev]->isEnabled(), prevEnabled);
    }

    void saveWritesTheTypedOddsAndUndoReadsThemBack()
    {
        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        // Four different values of one to three digits, each within a byte, so odds written to the
        // wrong contender would show.
        const QString typed[] = {"7", "80", "9", "100"};
        for (int Index = 0; Index < rom::kContenderCount; ++Index)
            ReplaceText(w[editor::OddsControl(Index)], typed[Index]);
        QTest::mouseClick(w[editor::cmdSave], Qt::LeftButton);
        // Reads the file itself and not the window, since the window would show the typed odds
        // even if nothing had been written.
        const std::vector<std::uint8_t> saved = harness::ReadWholeFile(w.romPath);
        // The odds are the last four bytes of the 8-byte record, after the four monster IDs.
        // Contender 1, for example, has its 80 at offset + 4 + 1.
        for (int Index = 0; Index < rom::kContenderCount; ++Index)
            QCOMPARE(QString::number(saved.at(rom::kChapter5TableOffset + 4 + Index)), typed[Index]);

        // 99 is typed but not saved, so Undo has to bring back the 80 that the save above put into
        // the file.
        ReplaceText(w[editor::txtOdds1], "99");
        QTest::mouseClick(w[editor::cmdUndo], Qt::LeftButton);
        QCOMPARE(Text(w[editor::txtOdds1]), QStringLiteral("80"));
        QCOMPARE(w.beeper.beeps, 0);
    }

    void anEnemyButtonOpensThePickerForItsContender_data()
    {
        QTest::addColumn<int>("Index");
        for (int Index = 0; Index < rom::kContenderCount; ++Index) QTest::addRow("cmdMonster(%d)", Index) << Index;
    }
    void anEnemyButtonOpensThePickerForItsContender()
    {
        QFETCH(int, Index);
        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        QWidget* monster = w[editor::MonsterControl(Index)];
        // A copy taken before the first click, against which the three contenders that were not
        // clicked are compared.
        const editor::EditorState before = w.State();

        // The picker is scripted: when the click opens it, it chooses this entry by itself, so the
        // click returns with the pick already made.
        w.picker->select = "Slime";
        QTest::mouseClick(monster, Qt::LeftButton);
        QCOMPARE(w.picker->openings.size(), std::size_t{1});
        // The 195 named monsters and one empty entry, which stands for no monster.
        QCOMPARE(w.picker->openings.back().size(), std::size_t{196});
        QCOMPARE(w.picker->listName, std::string("Monsters"));
        QCOMPARE(Text(monster), QStringLiteral("Slime"));
        QCOMPARE(monster->accessibleName(), QStringLiteral("Contender %1: Slime").arg(Index + 1));
        // Only the clicked contender may change. The others must keep both their ID and their
        // caption, which catches a button wired to the wrong index.
        for (int other = 0; other < rom::kContenderCount; ++other) {
            QCOMPARE(w.State().MonsterID[other],
                     other == Index ? mdlVorl::MonsterIdOfName("Slime") : before.MonsterID[other]);
            if (other != Index)
                QCOMPARE(Text(w[editor::MonsterControl(other)]),
                         QString::fromStdString(before.cmdMonsterCaption[other]));
        }

        // Choosing the empty entry clears the contender. The button then has no visible text, so
        // its accessible name has to say so in words.
        w.picker->select = "";
        QTest::mouseClick(monster, Qt::LeftButton);
        QCOMPARE(Text(monster), QString());
        QCOMPARE(monster->accessibleName(), QStringLiteral("Contender %1: no monster").arg(Index + 1));
        QCOMPARE(w.State().MonsterID[Index], mdlVorl::kNoMonster);

        // Slime is selected but the picker is cancelled, so the contender stays empty. The third
        // opening proves that the click did reach the picker.
        w.picker->select = "Slime";
        w.picker->close = harness::Close::Cancel;
        QTest::mouseClick(monster, Qt::LeftButton);
        QCOMPARE(w.picker->openings.size(), std::size_t{3});
        QCOMPARE(Text(monster), QString());
        QCOMPARE(w.State().MonsterID[Index], mdlVorl::kNoMonster);
    }

    void theDotsOpenTheFullListingInEitherCondition_data()
    {
        QTest::addColumn<StartPath>("start");
        // lblSecret has to work even where the path was rejected and other controls are disabled,
        // so both conditions are tried.
        QTest::newRow("accepted") << StartPath::SampleRom;
        QTest::newRow("rejected") << StartPath::NoFile;
    }
    void theDotsOpenTheFullListingInEitherCondition()
    {
        QFETCH(StartPath, start);
        EditorWindow w(start);
        QVERIFY(w.ShowAndActivate());
        const editor::EditorState before = w.State();
        QTest::mouseClick(w[editor::lblSecret], Qt::LeftButton);
        QCOMPARE(w.picker->openings.size(), std::size_t{1});
        // One entry for each value that a byte can hold, 0 to 255, whether or not the ID has a
        // name.
        QCOMPARE(w.picker->openings.back().size(), std::size_t{256});
        QCOMPARE(w.picker->listName, std::string("Monster IDs"));
        // Each entry starts with its ID as two hexadecimal digits and a dash.
        QCOMPARE(w.picker->openings.back().front(), std::string("00-Slime"));
        QVERIFY(w.State() == before);
    }

    void showOffsetRevealsTheOffsetRowOnlyWhileEnabled()
    {
        EditorWindow rejected(StartPath::NoFile);
        QVERIFY(rejected.ShowAndActivate());
        // The label is disabled while the path is rejected, so the click must neither hide it nor
        // reveal the row.
        QTest::mouseClick(rejected[editor::lblShow], Qt::LeftButton);
        QVERIFY(rejected[editor::lblShow]->isVisible());
        QVERIFY(!rejected[editor::txtOffset]->isVisible());
        rejected.window->close();

        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        QTest::mouseClick(w[editor::lblShow], Qt::LeftButton);
        // The label gives way to the row that it reveals: just one of the two is visible at a
        // time.
        QVERIFY(!w[editor::lblShow]->isVisible());
        QVERIFY(w[editor::lblOffset]->isVisible());
        QVERIFY(w[editor::txtOffset]->isVisible());
        QCOMPARE(Text(w[editor::txtOffset]), QStringLiteral("23EA4"));
    }

    void everyChangeOfThePathRunsThePathCheck()
    {
        EditorWindow w(StartPath::NoFile);
        QVERIFY(w.ShowAndActivate());
        QVERIFY(!Accepted(w));
        QWidget* path = w[editor::txtFile];

        // Typed letter by letter: the last letter completes the path and is accepted.
        ReplaceText(path, QString::fromStdString(w.romPath));
        // ReplaceText sends key presses, so the check runs on each unfinished path as well, and
        // those rejections must not keep the finished path from being accepted.
        QVERIFY(Accepted(w));
        ExpectRecordShown(w, rom::kChapter5TableOffset);
        // Reveals the row first, as otherwise the check below that it hides again would pass
        // without proving anything.
        QTest::mouseClick(w[editor::lblShow], Qt::LeftButton);
        QVERIFY(w[editor::txtOffset]->isVisible());

        // One more letter breaks it: rejected, and the revealed offset row hides again.
        path->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(path, Qt::Key_X);
        QVERIFY(!Accepted(w));
        QVERIFY(!w[editor::txtOffset]->isVisible());
        QVERIFY(w[editor::lblShow]->isVisible());

        // Pasted.
        QApplication::clipboard()->setText(QString::fromStdString(w.romPath));
        path->setFocus(Qt::MouseFocusReason);
        // Selects the whole text first, so that the paste replaces the broken path and is not
        // inserted into it.
        QTest::keyClick(path, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(path, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Text(path), QString::fromStdString(w.romPath));
        QVERIFY(Accepted(w));
    }

    // Every way a path reaches the editor ends in the same path check: the path box shows
    // it, and the file is accepted with its record shown or rejected.
    void everyWayOfGivingAPathRunsThePathCheck_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("rom");
        // Seven ways, each with a ROM and with a missing file, make 14 rows.
        for (const char* way : {"typed", "pasted", "browsed", "command line", "dropped on the window",
                                "dropped on the path box", "dropped on an odds box"}) {
            QTest::addRow("%s, a ROM", way) << QString::fromLatin1(way) << true;
            QTest::addRow("%s, no file", way) << QString::fromLatin1(way) << false;
        }
    }
    void everyWayOfGivingAPathRunsThePathCheck()
    {
        QFETCH(QString, way);
        QFETCH(bool, rom);
        // Starts on the other condition, so that the check must change it; a file named on
        // the command line takes the stored path's place.
        harness::TempFolder given;
        // Nothing in the test writes missing.nes, so its path names no file. The folder is
        // declared before the window and therefore outlives it, which keeps the given ROM on disk
        // while the window closes.
        const QString path = QString::fromStdString(rom ? given.Write("given.nes", sample_rom::MakeSampleRom())
                                                        : given.PathOf("missing.nes"));
        const bool onCommandLine = way == "command line";
        EditorWindow w(rom ? StartPath::NoFile : StartPath::SampleRom,
                       onCommandLine ? std::optional<std::string>(path.toStdString()) : std::nullopt);
        QVERIFY(w.ShowAndActivate());
        // A path from the command line has been checked by the time the window is up, so the
        // result is already the final one. In the other rows the window still has the opposite
        // condition: for "typed, a ROM" it starts without a file and must not be accepted yet.
        QCOMPARE(Accepted(w), onCommandLine ? rom : !rom);
        QWidget* box = w[editor::txtFile];

        if (way == "typed") {
            ReplaceText(box, path);
        } else if (way == "pasted") {
            QApplication::clipboard()->setText(path);
            box->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else if (way == "browsed") {
            // The dialog is scripted with its answer before the click that opens it.
            w.dialog->answer = path.toStdString();
            QTest::mouseClick(w[editor::cmdOpen], Qt::LeftButton);
        } else if (way.startsWith("dropped")) {
            // The way's last words choose the target; what is left over is the odds box.
            QWidget* target = way.endsWith("window")     ? w.window.get()
                              : way.endsWith("path box") ? box
                                                         : w[editor::txtOdds2];
            QVERIFY(Drop(target, path));
            // The dropped path must not end up as text in the odds box. The box still shows the
            // third contender's odds, the byte at 4 + 2 in the record.
            QCOMPARE(Text(w[editor::txtOdds2]), QString::number(w.ByteAt(rom::kChapter5TableOffset + 6)));
        }
        QCOMPARE(Text(box), path);
        QCOMPARE(QString::fromStdString(w.State().txtFile), path);
        QCOMPARE(Accepted(w), rom);
        if (rom) ExpectRecordShown(w, rom::kChapter5TableOffset);
        // Closing stores the path, so the stored value is read only afterwards. A rejected path is
        // stored just like an accepted one.
        QVERIFY(w.window->close());
        QCOMPARE(QString::fromStdString(harness::StoredPath(w.settings)), path);
    }

    // Only one local file is taken; anything else dragged is refused and changes nothing.
    void aDragOfAnythingButOneLocalFileIsRefused()
    {
        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        const editor::EditorState before = w.State();
        // Two local files, which are one too many, and a single URL that is not a local file.
        const QList<QList<QUrl>> refused{
            {QUrl::fromLocalFile(QString::fromStdString(w.romPath)), QUrl::fromLocalFile("/tmp/b.nes")},
            {QUrl("https://example.invalid/rom.nes")},
        };
        for (const QList<QUrl>& urls : refused) {
            // The path box is tried besides the window because a line edit has drop handling of
            // its own. The cast gives both list elements the same type.
            for (QWidget* target : {static_cast<QWidget*>(w.window.get()), w[editor::txtFile]}) {
                QMimeData data;
                data.setUrls(urls);
                QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(target, &enter);
                QVERIFY(!enter.isAccepted());
                // The drop is sent although the enter event was refused, so the drop handling has
                // to refuse by itself and not rely on the earlier answer.
                QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(target, &drop);
            }
        }
        QVERIFY(w.State() == before);
    }

    void typingInsideThePathKeepsTheCursorWhereItIs()
    {
        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        auto* path = w.Box(editor::txtFile);
        path->setFocus(Qt::MouseFocusReason);
        // Position 5 lies inside the path, so the typed letters have text on both sides.
        path->setCursorPosition(5);
        QTest::keyClicks(path, "ab");
        QCOMPARE(path->text(), QString::fromStdString(w.romPath).insert(5, "ab"));
        // Two letters typed at 5 leave the cursor at 7. If the window set the box's text anew
        // after each change, the cursor would jump to the end and "b" would land there.
        QCOMPARE(path->cursorPosition(), 7);
        QVERIFY(!Accepted(w));
    }

    void typingStopsAtEachBoxsLimit_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // 20 times 16 characters and 7 more make 327, enough to show that the path box does not
        // cut long paths.
        const QString longPath = QStringLiteral("/no/such/folder/").repeated(20) + "rom.nes";
        QTest::newRow("odds") << int(editor::txtOdds2) << "12345"
                              << "123";
        // The limit counts characters and does not judge them: "-x." is kept as it is, and only
        // the fourth character is dropped.
        QTest::newRow("odds, letters and signs") << int(editor::txtOdds0) << "-x.5"
                                                 << "-x.";
        // 13 characters are typed and the first 10 stay.
        QTest::newRow("offset") << int(editor::txtOffset) << "0123456789ABC"
                                << "0123456789";
        QTest::newRow("path") << int(editor::txtFile) << longPath << longPath;
    }
    void typingStopsAtEachBoxsLimit()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        // The offset box is hidden at the start and has to be visible before it can be typed into.
        QTest::mouseClick(w[editor::lblShow], Qt::LeftButton);
        ReplaceText(w[Control(box)], typed);
        QCOMPARE(Text(w[Control(box)]), kept);
        const editor::EditorState& state = w.State();
        // Covers just the four boxes that the rows name. A row for another odds box needs its own
        // branch here, or it would be compared with txtOdds[0].
        const std::string logicText = box == editor::txtFile     ? state.txtFile
                                      : box == editor::txtOffset ? state.txtOffset
                                      : box == editor::txtOdds2  ? state.txtOdds[2]
                                                                 : state.txtOdds[0];
        QCOMPARE(QString::fromStdString(logicText), kept);
    }

    // A step from a typed offset onto one past 32 bits fails, and the box shows the offset
    // of the record still shown again, whatever the typing limit.
    void aStepPastTheOffsetsShowsTheShownRecordsOffsetAgain()
    {
        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        QTest::mouseClick(w[editor::lblShow], Qt::LeftButton);
        auto* offset = w.Box(editor::txtOffset);
        // Ten digits, the most that can be typed. A step of 8 gives 10000000000, which has eleven
        // digits and lies far past the largest offset, 7FFFFFFF.
        ReplaceText(offset, "FFFFFFFFF8");
        QTest::mouseClick(w[editor::cmdNext], Qt::LeftButton);
        QCOMPARE(w.State().notice.text,
                 std::string("Not loaded: the offset 10000000000 is too large: the largest is 7FFFFFFF."));
        // The failed step drops the typed text as well, in the logic and in the box, so neither
        // names a record that is not shown.
        QCOMPARE(w.State().txtOffset, std::string("23EA4"));
        QCOMPARE(offset->text(), QStringLiteral("23EA4"));
        ExpectRecordShown(w, rom::kChapter5TableOffset);

        // Setting the text from the program must not have lifted the typing limit: of 13
        // characters, 10 are kept again.
        ReplaceText(offset, "0123456789ABC");
        QCOMPARE(offset->text(), QStringLiteral("0123456789"));
    }

    void enterAndEscInATextBoxPressNothing()
    {
        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        QTest::mouseClick(w[editor::lblShow], Qt::LeftButton);
        // A QSignalSpy can be neither copied nor moved, so the vector holds pointers to them.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (QPushButton* button : w.window->findChildren<QPushButton*>())
            spies.push_back(std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
        // Guards the loop over the spies below: if no buttons were found, it would pass without
        // checking anything.
        QCOMPARE(spies.size(), std::size_t{11});
        const editor::EditorState before = w.State();
        for (Control box : {editor::txtOdds0, editor::txtOdds3, editor::txtOffset, editor::txtFile}) {
            w[box]->setFocus();
            // In many dialogs Enter presses a default button and Esc closes the window. Here
            // neither may happen, whichever text box has the focus.
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) QTest::keyClick(w[box], key);
        }
        for (const auto& spy : spies) QCOMPARE(spy->count(), 0);
        QVERIFY(w.State() == before);
        QVERIFY(w.picker->openings.empty());
        QCOMPARE(w.dialog->shows, 0);
        // Esc must not have closed the window either, which the button spies would not notice.
        QVERIFY(w.window->isVisible());
    }

    // Another program changes the shown record while another window is in front; when the
    // editor's window comes back to the front, it shows what the file holds.
    void aRecordChangedWhileAnotherWindowWasInFrontIsShownOnReturn()
    {
        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        QWidget other;
        other.show();
        other.activateWindow();
        // The editor must really have lost the front, or bringing it back would be no activation
        // and nothing would be read again.
        QVERIFY(QTest::qWaitForWindowActive(&other));
        const rom::CasinoRecord theirs{{9, 8, 7, 6}, {1, 2, 3, 4}};
        platform::NativeFileSystem files;
        // Writes straight to the file, past the editor's logic, as another program would.
        rom::WriteRecord(files, w.romPath, rom::kChapter5TableOffset, theirs);
        // The window still shows the old record here, so the match at the end can only come from
        // the return to the front.
        QVERIFY(harness::WindowShownOtherwise(*w.window, theirs) != "");

        QVERIFY(w.ShowAndActivate());
        QCOMPARE(harness::WindowShownOtherwise(*w.window, theirs), std::string());
    }

    // The click reaches the logic's browse, and the path box and the record show what it
    // chose; what a cancelled or failed dialog leaves is the logic's rule, and its test's.
    void theBrowseButtonOpensTheDialogAndTheWindowShowsTheChosenFile()
    {
        EditorWindow w(StartPath::NoFile);
        QVERIFY(w.ShowAndActivate());
        QVERIFY(!Accepted(w));
        w.dialog->answer = w.romPath;
        QTest::mouseClick(w[editor::cmdOpen], Qt::LeftButton);
        // One click opens the dialog once; an event connected twice would show 2.
        QCOMPARE(w.dialog->shows, 1);
        QCOMPARE(Text(w[editor::txtFile]), QString::fromStdString(w.romPath));
        QVERIFY(Accepted(w));
        ExpectRecordShown(w, rom::kChapter5TableOffset);
    }

    void closingStoresThePathTextInTheSettings()
    {
        // CTest gives this executable a configuration folder of its own.
        QVERIFY(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"));
        // The real settings store is used here, so the test covers the way down to what QSettings
        // keeps.
        platform::QtSettingsStore store;
        EditorWindow w(store);
        QVERIFY(w.ShowAndActivate());
        // This text names no ROM, which shows that closing stores whatever the box holds, accepted
        // or not.
        ReplaceText(w[editor::txtFile], "half/typed");
        QVERIFY(w.window->close());
        // Read back through a separate QSettings object, which pins the names and the key under
        // which the path is kept. Changing any of them would lose the paths that users have
        // stored.
        QSettings settings("VorlDW4", "VorlDW4");
        QCOMPARE(settings.value("Files/Filename").toString(), QStringLiteral("half/typed"));
    }
};

// The class with Q_OBJECT is defined in a source file, so the output of moc has to be included
// after it, as the next line does.
QTEST_MAIN(FrmVorlWiringTest)
#include "frm_vorl_wiring_test.moc"
