// Enter, Space and every shortcut on the editor window, through real key presses: each does
// what a click on its control does, nothing while that control is disabled, and a text box
// keeps its own editing keys.
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <fstream>

#include "app/qt/application.h"
#include "harness/qt/editor_window.h"
#include "harness/qt/user.h"
#include "harness/temp_folder.h"
#include "roster/monster_names.h"

using editor::Control;
using harness::EditorWindow;
using harness::StartPath;

namespace {

// What a key press was seen to do.
enum class Effect { Nothing, Previous, Next, Save, Undo, TextUndo, Browse, Chapter5, Chapter2, Pick, Reveal, Listing };

const char* NameOf(Effect effect)
{
    constexpr const char* kNames[] = {"nothing", "previous",  "next",      "save", "undo",   "text undo",
                                      "browse",  "chapter 5", "chapter 2", "pick", "reveal", "listing"};
    return kNames[static_cast<int>(effect)];
}

constexpr Control kNone = editor::kControlCount;

struct KeyCase {
    const char* name;
    StartPath start;
    Control focus;  // kNone: the focus stays where start-up put it
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Effect effect;
    Control picked = kNone;  // for Effect::Pick, the enemy button whose picker opened
};

constexpr auto kAccepted = StartPath::SampleRom;
constexpr auto kRejected = StartPath::NoFile;
constexpr auto kNoModifier = Qt::NoModifier;
constexpr auto kCtrl = Qt::ControlModifier;
constexpr auto kAlt = Qt::AltModifier;

const KeyCase kCases[] = {
    // Enter and Space on each button that has the focus.
    {"Enter on Previous", kAccepted, editor::cmdPrev, Qt::Key_Return, kNoModifier, Effect::Previous},
    {"Space on Previous", kAccepted, editor::cmdPrev, Qt::Key_Space, kNoModifier, Effect::Previous},
    {"keypad Enter on Next", kAccepted, editor::cmdNext, Qt::Key_Enter, kNoModifier, Effect::Next},
    {"Space on Next", kAccepted, editor::cmdNext, Qt::Key_Space, kNoModifier, Effect::Next},
    {"Enter on Save", kAccepted, editor::cmdSave, Qt::Key_Return, kNoModifier, Effect::Save},
    {"Space on Save", kAccepted, editor::cmdSave, Qt::Key_Space, kNoModifier, Effect::Save},
    {"Enter on Undo", kAccepted, editor::cmdUndo, Qt::Key_Return, kNoModifier, Effect::Undo},
    {"Space on Undo", kAccepted, editor::cmdUndo, Qt::Key_Space, kNoModifier, Effect::Undo},
    {"Enter on contender 1", kAccepted, editor::cmdMonster0, Qt::Key_Return, kNoModifier, Effect::Pick,
     editor::cmdMonster0},
    {"Space on contender 4", kAccepted, editor::cmdMonster3, Qt::Key_Space, kNoModifier, Effect::Pick,
     editor::cmdMonster3},
    {"Enter on Chapter 2", kAccepted, editor::cmdDefault2, Qt::Key_Return, kNoModifier, Effect::Chapter2},
    {"Space on Chapter 5", kAccepted, editor::cmdDefault, Qt::Key_Space, kNoModifier, Effect::Chapter5},
    {"Enter on the folder", kAccepted, editor::cmdOpen, Qt::Key_Return, kNoModifier, Effect::Browse},
    {"Space on the folder", kAccepted, editor::cmdOpen, Qt::Key_Space, kNoModifier, Effect::Browse},
    {"Enter on Chapter 2, rejected", kRejected, editor::cmdDefault2, Qt::Key_Return, kNoModifier, Effect::Chapter2},
    {"Enter on the folder, rejected", kRejected, editor::cmdOpen, Qt::Key_Return, kNoModifier, Effect::Browse},
    {"Enter in an odds box", kAccepted, editor::txtOdds1, Qt::Key_Return, kNoModifier, Effect::Nothing},
    {"Enter in the path box", kAccepted, editor::txtFile, Qt::Key_Enter, kNoModifier, Effect::Nothing},

    // Each shortcut, from a button and from a text box, enabled and disabled.
    {"Page Up", kAccepted, kNone, Qt::Key_PageUp, kNoModifier, Effect::Previous},
    {"Alt+Left", kAccepted, kNone, Qt::Key_Left, kAlt, Effect::Previous},
    {"Page Down", kAccepted, kNone, Qt::Key_PageDown, kNoModifier, Effect::Next},
    {"Page Down in an odds box", kAccepted, editor::txtOdds1, Qt::Key_PageDown, kNoModifier, Effect::Next},
    {"Alt+Right", kAccepted, kNone, Qt::Key_Right, kAlt, Effect::Next},
    {"Ctrl+S", kAccepted, kNone, Qt::Key_S, kCtrl, Effect::Save},
    {"Ctrl+S in an odds box", kAccepted, editor::txtOdds1, Qt::Key_S, kCtrl, Effect::Save},
    {"Ctrl+Z", kAccepted, kNone, Qt::Key_Z, kCtrl, Effect::Undo},
    {"Ctrl+Z in an odds box undoes the typing", kAccepted, editor::txtOdds1, Qt::Key_Z, kCtrl, Effect::TextUndo},
    {"Ctrl+O", kAccepted, kNone, Qt::Key_O, kCtrl, Effect::Browse},
    {"Ctrl+O in the path box", kAccepted, editor::txtFile, Qt::Key_O, kCtrl, Effect::Browse},
    {"Ctrl+G", kAccepted, kNone, Qt::Key_G, kCtrl, Effect::Reveal},
    {"F2", kAccepted, kNone, Qt::Key_F2, kNoModifier, Effect::Listing},
    {"Ctrl+L in an odds box", kAccepted, editor::txtOdds1, Qt::Key_L, kCtrl, Effect::Listing},
    {"Page Up, rejected", kRejected, kNone, Qt::Key_PageUp, kNoModifier, Effect::Nothing},
    {"Alt+Right, rejected", kRejected, kNone, Qt::Key_Right, kAlt, Effect::Nothing},
    {"Ctrl+S, rejected", kRejected, kNone, Qt::Key_S, kCtrl, Effect::Nothing},
    {"Ctrl+Z, rejected", kRejected, editor::cmdDefault, Qt::Key_Z, kCtrl, Effect::Nothing},
    {"Ctrl+G, rejected", kRejected, kNone, Qt::Key_G, kCtrl, Effect::Nothing},
    {"Ctrl+O, rejected", kRejected, kNone, Qt::Key_O, kCtrl, Effect::Browse},
    {"Ctrl+L, rejected", kRejected, kNone, Qt::Key_L, kCtrl, Effect::Listing},
};

// Where each accepted row starts: record 1 of Chapter 5 by Next (so Previous is enabled),
// then the offset of record 2 typed, so that Previous, Next and the presets each end on an
// offset of their own; odds 2 typed as 7, and the file's odds 2 at the typed offset changed
// to 44 behind the editor's back, so that Save and Undo each leave a mark of their own: Undo
// shows 44, and Save refuses to write over it with a notice of its own.
constexpr std::int32_t kTypedOffset = rom::kChapter5TableOffset + 2 * rom::kRecordSize;
constexpr std::int32_t kOdds2At = kTypedOffset + 4 + 1;

void WriteByte(const std::string& path, std::int32_t offset, std::uint8_t value)
{
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(offset);
    file.put(static_cast<char>(value));
}

void Prepare(EditorWindow& w)
{
    QTest::mouseClick(w[editor::cmdNext], Qt::LeftButton);
    w.logic.SetOffsetText("23EB4");
    QTest::mouseClick(w[editor::cmdUndo], Qt::LeftButton);
    harness::ReplaceText(w[editor::txtOdds1], "7");
    WriteByte(w.romPath, kOdds2At, 44);
}

// Tells the effect from what changed since Prepare (or since start-up, when rejected).
Effect Observe(const EditorWindow& w, bool accepted, Control& picked)
{
    if (!w.picker->openings.empty()) {
        if (w.picker->openings.back().size() == 256) return Effect::Listing;
        for (int Index = 0; Index < rom::kContenderCount; ++Index)
            if (w.State().cmdMonsterCaption[Index] == "Slime") picked = editor::MonsterControl(Index);
        return Effect::Pick;
    }
    if (w.dialog->shows > 0) return Effect::Browse;
    if (w[editor::txtOffset]->isVisible() && w[editor::txtOffset]->hasFocus()) return Effect::Reveal;
    const std::string& offset = w.State().txtOffset;
    if (offset == "62DBF") return Effect::Chapter2;
    if (offset == "23EAC") return Effect::Previous;
    if (offset == "23EBC") return Effect::Next;
    // Where a rejected row starts; an accepted row reaches it only by the preset.
    if (offset == "23EA4") return accepted ? Effect::Chapter5 : Effect::Nothing;
    const std::string& odds = w.State().txtOdds[1];
    // Prepare changed the shown record in the file, so the first Save writes nothing and
    // says so beside itself.
    if (w.State().notice.anchor == editor::NoticeAnchor::cmdSave &&
        w.State().notice.text.starts_with("Not saved: this match was changed"))
        return Effect::Save;
    if (odds == "44") return Effect::Undo;
    if (odds == std::to_string(w.ByteAt(kOdds2At))) return Effect::TextUndo;
    return Effect::Nothing;
}

}  // namespace

class FrmVorlKeysTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { app::ApplyApplicationDefaults(); }

    void eachKeyDoesWhatAClickOnItsControlDoes()
    {
        for (const KeyCase& c : kCases) {
            EditorWindow w(c.start);
            QVERIFY2(w.ShowAndActivate(), c.name);
            const bool accepted = c.start == kAccepted;
            if (accepted) Prepare(w);
            w.picker->select = "Slime";
            w.picker->close = harness::Close::Ok;
            QWidget* target = c.focus == kNone ? w[editor::cmdDefault] : w[c.focus];
            if (c.focus == kNone && accepted) target = w[editor::cmdNext];
            target->setFocus(Qt::OtherFocusReason);
            QVERIFY2(target->hasFocus(), c.name);

            QTest::keyClick(target, c.key, c.modifiers);
            Control picked = kNone;
            const Effect seen = Observe(w, accepted, picked);
            QVERIFY2(seen == c.effect,
                     qPrintable(QString("%1: %2 instead of %3").arg(c.name, NameOf(seen), NameOf(c.effect))));
            if (c.effect == Effect::Pick) QVERIFY2(picked == c.picked, c.name);
            QVERIFY2(w.window->isVisible(), c.name);
        }
    }

    // A Tab into a text box, or Ctrl+G into the offset box, selects the box's text, so that
    // typing replaces it; a click leaves it unselected.
    void aTabOrShortcutIntoABoxSelectsItsText()
    {
        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        auto* odds = w.Box(editor::txtOdds1);
        w[editor::cmdSave]->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(w[editor::cmdSave], Qt::Key_Tab);
        QVERIFY(odds->hasFocus());
        QTRY_COMPARE(odds->selectedText(), odds->text());
        QTest::keyClicks(odds, "5");
        QCOMPARE(odds->text(), QStringLiteral("5"));
        QCOMPARE(w.State().txtOdds[1], std::string("5"));

        QTest::keyClick(odds, Qt::Key_G, Qt::ControlModifier);
        auto* offset = w.Box(editor::txtOffset);
        QVERIFY(offset->hasFocus());
        QTRY_COMPARE(offset->selectedText(), QStringLiteral("23EA4"));

        QTest::mouseClick(odds, Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(odds->hasFocus());
        QVERIFY(odds->selectedText().isEmpty());
    }

    // Ctrl+G takes the keyboard to the offset box also once it is shown; a box keeps Home,
    // End and Ctrl+A, which no shortcut takes.
    void theOffsetShortcutFocusesTheShownBoxAndBoxesKeepTheirEditingKeys()
    {
        EditorWindow w;
        QVERIFY(w.ShowAndActivate());
        QTest::mouseClick(w[editor::lblShow], Qt::LeftButton);
        w[editor::cmdNext]->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(w[editor::cmdNext], Qt::Key_G, Qt::ControlModifier);
        QVERIFY(w[editor::txtOffset]->hasFocus());

        auto* path = w.Box(editor::txtFile);
        path->setFocus(Qt::MouseFocusReason);
        path->setCursorPosition(3);
        QTest::keyClick(path, Qt::Key_Home);
        QCOMPARE(path->cursorPosition(), 0);
        QTest::keyClick(path, Qt::Key_End);
        QCOMPARE(path->cursorPosition(), path->text().size());
        QTest::keyClick(path, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(path->selectedText(), path->text());
        QCOMPARE(w.State().Chapter, 5);
        QCOMPARE(w.State().RecordNo, 0);
    }
};

QTEST_MAIN(FrmVorlKeysTest)
#include "frm_vorl_keys_test.moc"
