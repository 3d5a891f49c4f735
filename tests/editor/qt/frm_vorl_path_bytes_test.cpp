// A file name that is not UTF-8 names the same file through the window: dropped, typed over
// and put back, and remembered across a restart by the real settings store, Ctrl+S writes
// into that file and never into one whose name differs in that byte alone.
#include <QApplication>
#include <QByteArray>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "app/qt/application.h"
#include "editor/qt/frm_vorl.h"
#include "editor/qt/text_box.h"
#include "harness/editor_on_rom.h"
#include "harness/qt/user.h"
#include "platform/printable_text.h"
#include "platform/qt/qt_path_text.h"
#include "platform/qt/qt_settings_store.h"
#include "rom/rom_layout.h"

namespace {

constexpr std::int64_t kFirstOdds = rom::kChapter5TableOffset + rom::kContenderCount;

// Drops the file at `path` onto `target` as a file manager hands it over: a URL whose
// percent escapes carry the name's bytes.
bool DropBytes(QWidget* target, const std::string& path)
{
    QMimeData data;
    data.setData(QStringLiteral("text/uri-list"),
                 "file://" + QByteArray::fromStdString(path).toPercentEncoding("/") + "\r\n");
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return enter.isAccepted() && drop.isAccepted();
}

// Types `odds` into the first odds box and saves with Ctrl+S.
void SaveOdds(editor::frmVorl& window, const char* odds)
{
    harness::ReplaceText(window.control(editor::txtOdds0), QString::fromLatin1(odds));
    QTest::keyClick(window.control(editor::txtOdds0), Qt::Key_S, Qt::ControlModifier);
}

}  // namespace

class FrmVorlPathBytesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { app::ApplyApplicationDefaults(); }

    void theNameKeepsItsBytesThroughTheWindow_data()
    {
        QTest::addColumn<bool>("intoFF");
        QTest::addRow("bad\\xFF.nes beside bad\\xFE.nes") << true;
        QTest::addRow("bad\\xFE.nes beside bad\\xFF.nes") << false;
    }
    void theNameKeepsItsBytesThroughTheWindow()
    {
#ifdef _WIN32
        QSKIP("Windows names files in UTF-16, where no name holds a byte that is not UTF-8");
#endif
        QFETCH(bool, intoFF);
        QVERIFY(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"));
        platform::QtSettingsStore store;
        harness::EditorOnRom rom({.store = &store});
        const std::string ff = rom.folder.Write("bad\xFF.nes", rom.image);
        const std::string fe = rom.folder.Write("bad\xFE.nes", rom.image);
        const std::string& target = intoFF ? ff : fe;
        const std::string& other = intoFF ? fe : ff;
        harness::StorePath(store, rom.romPath);
        const auto oddsIn = [](const std::string& path) {
            return static_cast<int>(harness::ReadWholeFile(path).at(kFirstOdds));
        };
        const int untouched = oddsIn(other);

        auto window = std::make_unique<editor::frmVorl>(rom.editor);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto* path = qobject_cast<editor::TextBox*>(window->control(editor::txtFile));

        QVERIFY(DropBytes(path, target));
        QCOMPARE(rom.editor.State().txtFile, target);
        QCOMPARE(path->text(), platform::PathShown(target));
        SaveOdds(*window, "71");
        QCOMPARE(oddsIn(target), 71);

        // A letter typed and taken away again: the box names the file it named before, and the
        // text in between is what it shows.
        path->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(path, Qt::Key_End);
        QTest::keyClick(path, Qt::Key_X);
        QCOMPARE(rom.editor.State().txtFile, platform::ShownText(target) + "x");
        QTest::keyClick(path, Qt::Key_Backspace);
        QCOMPARE(rom.editor.State().txtFile, target);
        SaveOdds(*window, "72");
        QCOMPARE(oddsIn(target), 72);

        // Remembered at closing, and reopened at the next start.
        QVERIFY(window->close());
        window.reset();
        editor::EditorLogic next = rom.seams.NewEditor(rom.files, store);
        editor::frmVorl restarted(next);
        restarted.show();
        QVERIFY(QTest::qWaitForWindowExposed(&restarted));
        QCOMPARE(next.State().txtFile, target);
        SaveOdds(restarted, "73");
        QCOMPARE(oddsIn(target), 73);

        QCOMPARE(oddsIn(other), untouched);
    }
};

QTEST_MAIN(FrmVorlPathBytesTest)
#include "frm_vorl_path_bytes_test.moc"
