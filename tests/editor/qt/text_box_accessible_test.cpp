// What a screen reader or another assistive tool reads from a text box and writes into it,
// asked through the box's accessible interface as the platform bridges ask it.
#include <QAccessible>
#include <QApplication>
#include <QTest>

#include "editor/qt/text_box.h"

namespace {

// An odds box as the window makes it: three characters typed at most.
constexpr int kTypingLimit = 3;

QAccessibleInterface* AccessibleOf(editor::TextBox& box)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&box);
    Q_ASSERT(accessible);
    return accessible;
}

}  // namespace

class TextBoxAccessibleTest : public QObject {
    Q_OBJECT

private slots:
    // Windows' screen readers read a box by its value, Linux's by its text: both hold the
    // box's text, an empty box included.
    void theValueIsTheBoxText()
    {
        for (const QString& text : {QStringLiteral("255"), QString()}) {
            editor::TextBox box(kTypingLimit, nullptr);
            box.setText(text);
            QAccessibleInterface* accessible = AccessibleOf(box);
            QCOMPARE(accessible->text(QAccessible::Value), text);
            QCOMPARE(accessible->textInterface()->text(0, accessible->textInterface()->characterCount()), text);
        }
    }

    // A range is its start and end offsets, wherever it starts.
    void aTextRangeHoldsOnlyItsCharacters()
    {
        editor::TextBox box(kTypingLimit, nullptr);
        box.setText("123");
        QAccessibleTextInterface* text = AccessibleOf(box)->textInterface();
        QCOMPARE(text->text(0, 3), QStringLiteral("123"));
        QCOMPARE(text->text(1, 2), QStringLiteral("2"));
        QCOMPARE(text->text(1, 3), QStringLiteral("23"));
        QCOMPARE(text->text(2, 2), QString());
        QCOMPARE(text->text(2, 1), QString());
    }

    // One run of attributes spans the whole text from any offset in it; a reader that gets
    // a run per offset joins them short of the last character and reads the value wrongly.
    void oneAttributeRunSpansTheWholeText()
    {
        editor::TextBox box(kTypingLimit, nullptr);
        box.setText("123");
        QAccessibleTextInterface* text = AccessibleOf(box)->textInterface();
        for (int offset = 0; offset <= 3; ++offset) {
            int start = -2;
            int end = -2;
            text->attributes(offset, &start, &end);
            QCOMPARE(std::pair(start, end), std::pair(0, 3));
        }
        int start = 0;
        int end = 0;
        text->attributes(4, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(-1, -1));
    }

    // Text an assistive tool inserts, replaces or deletes is handled as typed text: cut to
    // the typing limit, and undone by the box's Undo.
    void anAssistiveEditIsTyping()
    {
        editor::TextBox box(kTypingLimit, nullptr);
        box.setText("12");
        QAccessibleEditableTextInterface* editable = AccessibleOf(box)->editableTextInterface();
        QVERIFY(editable);

        editable->insertText(1, "999");
        QCOMPARE(box.text(), QStringLiteral("192"));
        box.undo();
        QCOMPARE(box.text(), QStringLiteral("12"));

        editable->replaceText(0, 1, "7777");
        QCOMPARE(box.text(), QStringLiteral("772"));
        editable->deleteText(1, 2);
        QCOMPARE(box.text(), QStringLiteral("72"));
        box.undo();
        QCOMPARE(box.text(), QStringLiteral("772"));
        box.undo();
        QCOMPARE(box.text(), QStringLiteral("12"));
    }

    // A read-only box takes nothing from an assistive tool.
    void aReadOnlyBoxTakesNoEdit()
    {
        editor::TextBox box(kTypingLimit, nullptr);
        box.setText("12");
        box.setReadOnly(true);
        QAccessibleInterface* accessible = AccessibleOf(box);
        accessible->editableTextInterface()->insertText(0, "9");
        accessible->setText(QAccessible::Value, "9");
        QCOMPARE(box.text(), QStringLiteral("12"));
        QVERIFY(accessible->state().readOnly);
        QVERIFY(!accessible->state().editable);
    }
};

QTEST_MAIN(TextBoxAccessibleTest)
#include "text_box_accessible_test.moc"
