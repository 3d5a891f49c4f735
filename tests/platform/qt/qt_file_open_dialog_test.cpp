// The Qt file-open dialog: configured once for ".nes" files, reused for every showing,
// yielding the confirmed full path (with ".nes" added to a bare name) or nothing.
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include "harness/qt/when_modal.h"
#include "harness/temp_folder.h"
#include "platform/qt/qt_file_open_dialog.h"

class QtFileOpenDialogTest : public QObject {
    Q_OBJECT

private slots:
    void isSetUpForNesFiles()
    {
        QWidget owner;
        platform::QtFileOpenDialog cmd;
        cmd.setOwner(&owner);
        const QFileDialog& dialog = cmd.dialog();
        QCOMPARE(dialog.nameFilters(), QStringList{"NES Files... (*.nes)"});
        QVERIFY(dialog.testOption(QFileDialog::HideNameFilterDetails));
        QCOMPARE(dialog.defaultSuffix(), QStringLiteral("nes"));
        QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(dialog.parentWidget(), &owner);
        QVERIFY(!dialog.isVisible());
    }

    void yieldsTheConfirmedPathAndNothingOnCancel()
    {
        harness::TempFolder folder;
        const QString rom = QString::fromStdString(folder.Write("hack.nes", {1, 2, 3}));
        QWidget owner;
        platform::QtFileOpenDialog cmd;
        cmd.setOwner(&owner);
        std::vector<const QFileDialog*> shown;

        harness::WhenModal<QFileDialog>([&](QFileDialog& dialog) {
            shown.push_back(&dialog);
            dialog.selectFile(rom);
            // QFileDialog makes accept protected, but it is public in QDialog. The call is
            // virtual, so the file dialog's own version still runs.
            static_cast<QDialog&>(dialog).accept();
        });
        const auto confirmed = cmd.Show();
        QVERIFY(confirmed);
        QCOMPARE(QString::fromStdString(*confirmed), rom);

        harness::WhenModal<QFileDialog>([&](QFileDialog& dialog) {
            shown.push_back(&dialog);
            // A file is selected before the cancel, so an empty result shows that the selection
            // was dropped.
            dialog.selectFile(QString::fromStdString(folder.PathOf("other.nes")));
            dialog.reject();
        });
        QVERIFY(!cmd.Show());

        // A name typed without extension gets ".nes".
        harness::WhenModal<QFileDialog>([&](QFileDialog& dialog) {
            shown.push_back(&dialog);
            dialog.setDirectory(QString::fromStdString(folder.Path().string()));
            // The field is found by the object name that Qt's own dialog gives it.
            if (auto* name = dialog.findChild<QLineEdit*>("fileNameEdit")) {
                // The dialog is reused, so text from an earlier showing could otherwise precede
                // the typed name.
                name->clear();
                QTest::keyClicks(name, "fresh");
            }
            static_cast<QDialog&>(dialog).accept();
        });
        const auto typed = cmd.Show();
        QVERIFY(typed);
        QCOMPARE(QString::fromStdString(*typed), QString::fromStdString(folder.PathOf("fresh.nes")));

        // One dialog, shown three times.
        QCOMPARE(shown, (std::vector<const QFileDialog*>(3, &cmd.dialog())));
    }

    // A name typed and confirmed by Enter while the name box's completion list is open: the
    // list goes with the dialog, and the owner is the active window again.
    void aTypedNameLeavesNoCompletionListAndTheOwnerActive()
    {
        harness::TempFolder folder;
        const QString rom = QString::fromStdString(folder.Write("hack.nes", {1, 2, 3}));
        QWidget owner;
        owner.show();
        QVERIFY(QTest::qWaitForWindowActive(&owner));
        platform::QtFileOpenDialog cmd;
        cmd.setOwner(&owner);
        QWidget* completions = nullptr;
        harness::WhenModal<QFileDialog>([&](QFileDialog& dialog) {
            dialog.setDirectory(QString::fromStdString(folder.Path().string()));
            auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
            QVERIFY(name && name->completer());
            name->clear();
            completions = name->completer()->popup();
            // The list completes from the folder's listing, which is read in the background.
            QTRY_VERIFY_WITH_TIMEOUT(
                (QTest::keyClick(name, Qt::Key_Backspace), QTest::keyClicks(name, "h"), completions->isVisible()),
                5000);
            QTest::keyClicks(name, "ac");
            QTest::keyClicks(name, "k.nes");
            QTest::keyClick(name, Qt::Key_Return);
            QTRY_VERIFY(!dialog.isVisible());
        });
        const auto typed = cmd.Show();
        QVERIFY(typed);
        QCOMPARE(QString::fromStdString(*typed), rom);
        QVERIFY(completions && !completions->isVisible());
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QTRY_COMPARE(QApplication::activeWindow(), &owner);
    }
};

QTEST_MAIN(QtFileOpenDialogTest)
#include "qt_file_open_dialog_test.moc"
