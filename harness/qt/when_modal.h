// Drives a modal exec() from inside: acts on the dialog once it is the active modal
// widget, since the call that shows it returns only when the dialog has closed.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <functional>

namespace harness {

// Runs `act` on the first active modal widget that is a `Dialog`, polling from the event
// loop that its exec() runs. The act must close the dialog; a dialog left open fails the
// test and is cancelled, so that the test ends instead of waiting for its timeout.
template <typename Dialog>
void WhenModal(std::function<void(Dialog&)> act)
{
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            WhenModal<Dialog>(act);
            return;
        }
        act(*dialog);
        const bool stillOpen = dialog->isVisible();
        if (stillOpen) static_cast<QDialog*>(dialog)->reject();
        QVERIFY2(!stillOpen, "the dialog stayed open");
    });
}

}  // namespace harness
