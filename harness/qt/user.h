// Input as a user gives it: a click on a control, and a box's text typed over, with the
// focus moved there first as the mouse would move it.
#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

namespace harness {

// A left click in the middle of `control`.
inline void Click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }

// Focuses `box` as a click would, selects all it holds and types `text` over it.
inline void ReplaceText(QWidget* box, const QString& text)
{
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

}  // namespace harness
