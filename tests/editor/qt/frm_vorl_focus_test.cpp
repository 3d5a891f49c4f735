// The focus at the ends of both tables, by key and by click: the greyed arrow hands it to the
// other, so a key pressed again steps back and never saves; a rejected path sends it to the
// path box. On the way it passes no other control.
#include <QApplication>
#include <QTest>

#include <vector>

#include "app/qt/application.h"
#include "editor/qt/frm_vorl.h"
#include "harness/editor_on_rom.h"
#include "harness/qt/editor_window.h"
#include "harness/records.h"

using editor::Control;
using harness::EditorWindow;

namespace {

enum class Press { Space, Enter, PageKey, Click };

// What the file dialog yields: nothing, the path in the box, or a file that is not there.
enum class Chosen { Cancel, SamePath, MissingPath };

struct EndCase {
    const char* name;
    bool chapter2;
    bool last;  // the end reached: the table's last match, else its first
    Press press;
};

// Every control that gains the focus while it lives.
class FocusTrail final : public QObject {
public:
    FocusTrail()
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { gained.push_back(now); });
    }
    std::vector<QWidget*> gained;
};

void PressOn(const EditorWindow& w, Control arrow, Press press)
{
    switch (press) {
    case Press::Space: QTest::keyClick(w[arrow], Qt::Key_Space); break;
    case Press::Enter: QTest::keyClick(w[arrow], Qt::Key_Return); break;
    case Press::PageKey: QTest::keyClick(w[arrow], arrow == editor::cmdNext ? Qt::Key_PageDown : Qt::Key_PageUp); break;
    case Press::Click: QTest::mouseClick(w[arrow], Qt::LeftButton); break;
    }
}

}  // namespace

class FrmVorlFocusTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { app::ApplyApplicationDefaults(); }

    void theGreyedArrowHandsTheFocusToTheOther_data()
    {
        QTest::addColumn<int>("row");
        for (int row = 0; row < int(std::size(kCases)); ++row) QTest::newRow(kCases[row].name) << row;
    }
    void theGreyedArrowHandsTheFocusToTheOther()
    {
        QFETCH(int, row);
        const EndCase& c = kCases[row];
        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        if (c.chapter2) w.logic.cmdDefault2_Click();
        const int count = c.chapter2 ? rom::kChapter2RecordCount : rom::kChapter5RecordCount;
        const std::int32_t tableOffset = c.chapter2 ? rom::kChapter2TableOffset : rom::kChapter5TableOffset;
        // One step short of the end.
        const int start = c.last ? count - 2 : 1;
        for (int k = 0; k < start; ++k) w.logic.cmdNext_Click();
        const Control used = c.last ? editor::cmdNext : editor::cmdPrev;
        const Control other = c.last ? editor::cmdPrev : editor::cmdNext;
        // A click takes the focus from wherever it is; a key acts on the arrow that has it.
        w[c.press == Press::Click ? editor::txtOdds1 : used]->setFocus(Qt::TabFocusReason);
        const std::vector<std::uint8_t> file = harness::ReadWholeFile(w.romPath);
        FocusTrail trail;

        PressOn(w, used, c.press);

        const int end = c.last ? count - 1 : 0;
        QCOMPARE(w.State().RecordNo, end);
        QVERIFY(!w[used]->isEnabled());
        QCOMPARE(QApplication::focusWidget(), w[other]);
        for (QWidget* gained : trail.gained) {
            QVERIFY2(gained == w[used] || gained == w[other], qPrintable(gained->objectName()));
        }

        // The same key again, or a click where the pointer rests, steps back and saves nothing.
        PressOn(w, other, c.press);
        QCOMPARE(w.State().RecordNo, c.last ? end - 1 : end + 1);
        QCOMPARE(harness::WindowShownOtherwise(
                     *w.window, w.RecordAt(tableOffset + (c.last ? end - 1 : end + 1) * rom::kRecordSize)),
                 std::string());
        QVERIFY(harness::ReadWholeFile(w.romPath) == file);
    }

    void aRejectedPathSendsTheFocusToThePathBox_data()
    {
        QTest::addColumn<int>("holder");
        QTest::newRow("from Next") << int(editor::cmdNext);
        QTest::newRow("from Save") << int(editor::cmdSave);
        QTest::newRow("from an odds box") << int(editor::txtOdds0);
        QTest::newRow("from the offset box") << int(editor::txtOffset);
    }
    void aRejectedPathSendsTheFocusToThePathBox()
    {
        QFETCH(int, holder);
        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        w.logic.cmdNext_Click();
        w.logic.lblShow_Click();
        w[Control(holder)]->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), w[Control(holder)]);
        FocusTrail trail;

        w.logic.SetPathText(w.missingPath);

        QVERIFY(!w[editor::cmdSave]->isEnabled());
        QCOMPARE(QApplication::focusWidget(), w[editor::txtFile]);
        QCOMPARE(trail.gained, std::vector<QWidget*>{w[editor::txtFile]});
    }

    // As the file dialog closes, however it closes, the path box takes the focus where the
    // path is rejected then; otherwise the focus is back where it was.
    void theFileDialogLeavesTheFocusInThePathBoxOnlyWhereThePathIsRejected()
    {
        const struct {
            const char* name;
            harness::StartPath start;
            Control from;
            bool byKey;  // Ctrl+O from `from`, else Enter on the folder button
            Chosen answer;
            Control focused;
        } cases[] = {
            {"a missing file chosen from Next", harness::StartPath::SampleRom, editor::cmdNext, true,
             Chosen::MissingPath, editor::txtFile},
            {"a missing file chosen from Chapter 2", harness::StartPath::SampleRom, editor::cmdDefault2, true,
             Chosen::MissingPath, editor::txtFile},
            {"the same file chosen from an odds box", harness::StartPath::SampleRom, editor::txtOdds1, true,
             Chosen::SamePath, editor::txtOdds1},
            {"a cancel on the folder button", harness::StartPath::SampleRom, editor::cmdOpen, false, Chosen::Cancel,
             editor::cmdOpen},
            {"a cancel from Chapter 2, rejected", harness::StartPath::NoFile, editor::cmdDefault2, true, Chosen::Cancel,
             editor::txtFile},
        };
        for (const auto& c : cases) {
            EditorWindow w(c.start);
            QVERIFY2(w.ShowAndActivate(), c.name);
            w.dialog->answer = c.answer == Chosen::Cancel     ? std::nullopt
                               : c.answer == Chosen::SamePath ? std::optional(w.romPath)
                                                              : std::optional(w.missingPath);
            QWidget* from = c.byKey ? w[c.from] : w[editor::cmdOpen];
            from->setFocus(Qt::TabFocusReason);
            if (c.byKey) {
                QTest::keyClick(from, Qt::Key_O, Qt::ControlModifier);
            } else {
                QTest::keyClick(from, Qt::Key_Return);
            }
            QCOMPARE(w.dialog->shows, 1);
            QVERIFY2(QApplication::focusWidget() == w[c.focused], c.name);
        }
    }

private:
    static constexpr EndCase kCases[] = {
        {"Space on Next onto the last Chapter 5 match", false, true, Press::Space},
        {"Enter on Next onto the last Chapter 5 match", false, true, Press::Enter},
        {"Page Down on Next onto the last Chapter 5 match", false, true, Press::PageKey},
        {"a click on Next onto the last Chapter 5 match", false, true, Press::Click},
        {"Space on Previous onto the first Chapter 5 match", false, false, Press::Space},
        {"a click on Previous onto the first Chapter 5 match", false, false, Press::Click},
        {"Space on Next onto the last Chapter 2 match", true, true, Press::Space},
        {"a click on Next onto the last Chapter 2 match", true, true, Press::Click},
        {"Page Up on Previous onto the first Chapter 2 match", true, false, Press::PageKey},
        {"a click on Previous onto the first Chapter 2 match", true, false, Press::Click},
    };
};

QTEST_MAIN(FrmVorlFocusTest)
#include "frm_vorl_focus_test.moc"
