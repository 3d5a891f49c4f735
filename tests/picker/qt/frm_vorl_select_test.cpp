// The picker dialog under a real modal exec(): each test opens it through the editor's
// flows and acts once it is the active modal widget.
#include <QAccessible>
#include <QApplication>
#include <QLibrary>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <vector>

#include "artwork/qt/picture_button.h"
#include "harness/editor_on_rom.h"
#include "harness/qt/when_modal.h"
#include "harness/records.h"
#include "picker/pick_result.h"
#include "picker/picker_flows.h"
#include "picker/qt/frm_vorl_select.h"
#include "picker/qt/qt_picker_presenter.h"
#include "picker/sorted_list.h"
#include "roster/monster_names.h"

namespace {

// Tyranosaur sorts far down the list, so opening on it needs scrolling.
constexpr std::int32_t kTyranosaur = 99;
// Tyranobat sorts directly above Tyranosaur, so one press of the Up key from the preselected row
// reaches it.
constexpr std::int32_t kTyranobat = 119;
// Typing "Bak" in the list lands on Bakor, far from the preselected Tyranosaur, so a pick that
// really moved can be told from one that did not.
constexpr std::int32_t kBakor = 194;

// Wine's own ntdll exports its version; Windows' does not.
bool OnWinesWindowsPlatform()
{
    // The platform name is tested first, so the library lookup is not tried elsewhere. A null
    // result means the symbol could not be resolved.
    return QGuiApplication::platformName() == QLatin1String("windows") &&
           QLibrary::resolve(QStringLiteral("ntdll"), "wine_get_version") != nullptr;
}

// The picker's dialog as main() sets it up: through the adapter, over the window.
picker::frmVorlSelect& DialogOver(QWidget& owner, picker::QtPickerPresenter& presenter)
{
    // The owner is set before the dialog is asked for, because the dialog is to have it as its
    // parent; checkLayout compares the two.
    presenter.setOwner(&owner);
    return presenter.dialog();
}

// An editor on a ROM showing the picker in a dialog owned by its window's stand-in.
struct Scene {
    // Contender 0 is Tyranosaur (99) and contender 1 is 255, no monster. So cmdMonster_Click(0)
    // opens the picker far down the list and cmdMonster_Click(1) opens it on the empty entry at
    // the top. The dialog is fetched here, before any pick, so that a test can attach a signal spy
    // to it before it opens.
    Scene()
        : dialog(DialogOver(owner, presenter)),
          rom(harness::SampleRomWithContenders({static_cast<std::uint8_t>(kTyranosaur), 255, 200, 4}),
              {.presenter = &presenter})
    {
        rom.Start();
        // A fixed, visible geometry gives the centring check in checkLayout something definite to
        // measure against.
        owner.setGeometry(40, 30, 320, 240);
        owner.show();
    }

    // The widgets are looked up by object name on each call, so renaming one in the dialog makes
    // these return null.
    QListWidget* list() const { return dialog.findChild<QListWidget*>(QStringLiteral("list")); }
    artwork::PictureButton* cmdOK() const { return dialog.findChild<artwork::PictureButton*>(QStringLiteral("cmdOK")); }
    artwork::PictureButton* cmdCancel() const
    {
        return dialog.findChild<artwork::PictureButton*>(QStringLiteral("cmdCancel"));
    }

    // Gives -1 both when no row has the text and when several do, so a row number always means one
    // unambiguous entry. The list is emptied when the dialog closes, so this finds entries only
    // while it is open.
    int rowOf(const QString& text) const
    {
        const QList<QListWidgetItem*> found = list()->findItems(text, Qt::MatchExactly);
        return found.size() == 1 ? list()->row(found.first()) : -1;
    }

    // The order of these members matters: the dialog reference is initialised from the owner and
    // the presenter, and the editor is handed the presenter's address, so both must be declared
    // first. Destruction runs the other way, which ends the editor before the presenter it points
    // to, and the owner, with its child dialog, last.
    QWidget owner;
    picker::QtPickerPresenter presenter;
    // Owned by `owner`.
    picker::frmVorlSelect& dialog;
    harness::EditorOnRom rom;
};

// Reads the rows in display order, so comparing two results checks the order as well as the
// contents.
QStringList EntriesOf(const QListWidget* list)
{
    QStringList entries;
    for (int row = 0; row < list->count(); ++row) entries << list->item(row)->text();
    return entries;
}

// Builds the rows a pick should show: each named monster and one empty entry for "no monster", in
// the order SortedList gives them. 195 names and the empty entry make the 196 rows that the screen
// reader test counts.
QStringList ExpectedEnemyList()
{
    picker::SortedList model;
    for (std::int32_t id = 0; id < mdlVorl::kNamedMonsterCount; ++id) model.AddItem(mdlVorl::MonsterName[id]);
    model.AddItem("");
    QStringList entries;
    for (std::int32_t p = 0; p < model.ListCount(); ++p) entries << QString::fromStdString(model.List(p));
    return entries;
}

// The ways of ending the dialog that closesWithTheRightOutcome tries, one data row each. A new
// value needs a case in that test's switch too, or the dialog is left open and the click that
// opened it does not return.
enum class Action {
    EnterInList,
    KeypadEnterInList,
    EnterOnOk,
    EnterOnCancel,
    SpaceOnOk,
    SpaceOnCancel,
    Escape,
    DoubleClick,
    ClickOk,
    ClickCancel,
    WindowClose,
    ArrowUpThenEnter,
    CtrlClickSelectedThenOk
};

}  // namespace

// Lets an Action travel through the test's data table, whose cells are held by meta-type. The
// macro specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Action)

class FrmVorlSelectDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and each data row. Hidden widgets count as
    // top-level too, so a window that outlives its Scene fails here instead of disturbing the next
    // test.
    void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }

    void opensFixedAndCentredOnTheContendersEntry();
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row that one adds.
    void closesWithTheRightOutcome_data();
    void closesWithTheRightOutcome();
    void listingOpensWithNothingSelectedAndTheNextPickIsFresh();
    void everyOpeningStartsAtTheTopOfAFreshList();
    void screenReadersHearTheListsNameEachEntryAndItsPosition();
    void thePresenterShowsOneDialogOverItsOwner();
    void theWidestEntryFitsAndRowsShowWhole_data();
    void theWidestEntryFitsAndRowsShowWhole();

private:
    // Kept out of the slots so that Qt Test does not run it as a test of its own. A failed check
    // returns from this function only, so the caller still goes on to close the dialog.
    static void checkLayout(Scene& scene);
};

// Must run while the dialog is open, as the rows exist only then. It ends by moving the focus
// around the dialog with Tab, so the checks on the initial focus and selection come before that.
void FrmVorlSelectDialogTest::checkLayout(Scene& scene)
{
    QDialog& dialog = scene.dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Select an Enemy..."));
    QCOMPARE(QAccessible::queryAccessibleInterface(&dialog)->text(QAccessible::Name),
             QStringLiteral("Select an Enemy"));
    QVERIFY(dialog.isModal());
    // Equal minimum and maximum sizes are what keep the user from resizing the dialog.
    QCOMPARE(dialog.size(), QSize(232, 189));
    QCOMPARE(dialog.minimumSize(), QSize(232, 189));
    QCOMPARE(dialog.maximumSize(), QSize(232, 189));
    QCOMPARE(dialog.windowType(), Qt::Dialog);
    // CustomizeWindowHint turns off the default decorations, so the title bar has to be asked for
    // by its own hint and the buttons below stay away.
    const Qt::WindowFlags flags = dialog.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    for (Qt::WindowType absent : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                  Qt::WindowMaximizeButtonHint, Qt::WindowContextHelpButtonHint})
        QVERIFY2(!flags.testFlag(absent), qPrintable(QString::number(absent, 16)));
    // A dialog with an owner stays off the task bar.
    QCOMPARE(dialog.parentWidget(), &scene.owner);
    // Wine tells the windows platform a frame for the fixed dialog that is narrower than the
    // dialog itself, so there the centring misses by what the frame really is.
    if (!OnWinesWindowsPlatform())
        QVERIFY((dialog.frameGeometry().center() - scene.owner.frameGeometry().center()).manhattanLength() <= 2);
    // Between the two buttons, the background shows.
    const QImage face = dialog.grab().toImage();
    // The point is in the dialog's own coordinates, while the grabbed image is in device pixels:
    // at a ratio of 2, (100, 170) becomes pixel (200, 340). Cancel ends at x 75 and OK starts at x
    // 160, so x 100 lies clear of both.
    QCOMPARE(face.pixelColor((QPointF(100, 170) * face.devicePixelRatio()).toPoint()), QColor(Qt::black));

    QListWidget* list = scene.list();
    QCOMPARE(list->geometry(), QRect(0, 0, 225, 147));
    QCOMPARE(scene.cmdOK()->geometry(), QRect(160, 152, 52, 35));
    QCOMPARE(scene.cmdCancel()->geometry(), QRect(24, 152, 52, 35));
    QCOMPARE(scene.cmdOK()->picture(), artwork::Picture::Ok);
    QCOMPARE(scene.cmdCancel()->picture(), artwork::Picture::Cancel);
    // The buttons show pictures instead of text, so the accessible name and the tooltip are what
    // carry their meaning.
    QVERIFY(scene.cmdOK()->text().isEmpty());
    QVERIFY(scene.cmdCancel()->text().isEmpty());
    QVERIFY(scene.cmdOK()->isDefault());
    QVERIFY(!scene.cmdCancel()->isDefault());
    QCOMPARE(scene.cmdOK()->accessibleName(), QStringLiteral("OK"));
    QCOMPARE(scene.cmdOK()->toolTip(), QStringLiteral("OK"));
    QCOMPARE(scene.cmdCancel()->accessibleName(), QStringLiteral("Cancel"));
    QCOMPARE(scene.cmdCancel()->toolTip(), QStringLiteral("Cancel"));

    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(EntriesOf(list), ExpectedEnemyList());
    QCOMPARE(dialog.focusWidget(), list);
    const int preselected = scene.rowOf(QStringLiteral("Tyranosaur"));
    // With more than 20 rows above it in a list 147 pixels high, the entry could be in view
    // unscrolled only if rows were under 7 pixels high. That is what makes the visibility check
    // below a proof that the list scrolled.
    QVERIFY(preselected > 20);
    QCOMPARE(list->currentRow(), preselected);
    QVERIFY(list->item(preselected)->isSelected());
    QVERIFY(list->viewport()->rect().contains(list->visualItemRect(list->item(preselected))));

    // Tab goes from the list to OK, to Cancel and back to the list. The dialog's own focusWidget()
    // is asked, so the answer does not depend on which window the desktop has active.
    QTest::keyClick(list, Qt::Key_Tab);
    QCOMPARE(dialog.focusWidget(), scene.cmdOK());
    QTest::keyClick(scene.cmdOK(), Qt::Key_Tab);
    QCOMPARE(dialog.focusWidget(), scene.cmdCancel());
    QTest::keyClick(scene.cmdCancel(), Qt::Key_Tab);
    QCOMPARE(dialog.focusWidget(), list);
}

void FrmVorlSelectDialogTest::opensFixedAndCentredOnTheContendersEntry()
{
    Scene scene;
    // The callback is set up before the click because cmdMonster_Click blocks in the dialog's
    // modal loop until something closes it. The callback therefore has to end by closing the
    // dialog, and what follows the click runs with it closed.
    harness::WhenModal<picker::frmVorlSelect>([&scene](picker::frmVorlSelect&) {
        checkLayout(scene);
        scene.cmdCancel()->click();
    });
    scene.rom.editor.cmdMonster_Click(0);
    QVERIFY(!scene.dialog.isVisible());
}

// The last column is what SelectedMonster holds after closing, not what the editor takes. On the
// "Esc" row it is Bakor (194), though the pick is rejected and the contender stays Tyranosaur
// (99).
void FrmVorlSelectDialogTest::closesWithTheRightOutcome_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<int>("selectedMonster");

    QTest::newRow("Enter in the list") << Action::EnterInList << true << kBakor;
    QTest::newRow("keypad Enter in the list") << Action::KeypadEnterInList << true << kBakor;
    QTest::newRow("Enter on OK") << Action::EnterOnOk << true << kBakor;
    QTest::newRow("Enter on Cancel") << Action::EnterOnCancel << false << kBakor;
    QTest::newRow("Space on OK") << Action::SpaceOnOk << true << kBakor;
    QTest::newRow("Space on Cancel") << Action::SpaceOnCancel << false << kBakor;
    QTest::newRow("Esc") << Action::Escape << false << kBakor;
    QTest::newRow("double-click") << Action::DoubleClick << true << kTyranobat;
    QTest::newRow("click on OK") << Action::ClickOk << true << kBakor;
    QTest::newRow("click on Cancel") << Action::ClickCancel << false << kBakor;
    QTest::newRow("window close") << Action::WindowClose << false << kBakor;
    // Starts from the preselected Tyranosaur, one row below Tyranobat.
    QTest::newRow("arrow up, then Enter") << Action::ArrowUpThenEnter << true << kTyranobat;
    // The list keeps its selection: confirming still names the entry last selected.
    QTest::newRow("Ctrl+click on the selected entry, then OK") << Action::CtrlClickSelectedThenOk << true << kBakor;
}

void FrmVorlSelectDialogTest::closesWithTheRightOutcome()
{
    QFETCH(Action, action);
    QFETCH(bool, confirmed);
    QFETCH(int, selectedMonster);

    Scene scene;
    // Attached before the opening so that it counts each time the dialog finishes during the pick.
    QSignalSpy finished(&scene.dialog, &QDialog::finished);
    harness::WhenModal<picker::frmVorlSelect>([&scene, action](picker::frmVorlSelect&) {
        QListWidget* list = scene.list();
        // First letters typed in the list move the selection, as the list does by itself.
        if (action != Action::ArrowUpThenEnter && action != Action::DoubleClick)
            QTest::keyClicks(list, QStringLiteral("Bak"));
        // By now Bakor is selected, except for the arrow and double-click actions, which start
        // from the preselected Tyranosaur.
        switch (action) {
        case Action::EnterInList: QTest::keyClick(list, Qt::Key_Return); break;
        // The keypad's Enter is a different key code from Return, so handling one does not cover
        // the other.
        case Action::KeypadEnterInList: QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier); break;
        case Action::EnterOnOk:
            // The focus moves to the button first, as it would for a user who tabbed there, so the
            // key is not judged by the list's handling of it.
            scene.cmdOK()->setFocus();
            QTest::keyClick(scene.cmdOK(), Qt::Key_Return);
            break;
        case Action::EnterOnCancel:
            scene.cmdCancel()->setFocus();
            QTest::keyClick(scene.cmdCancel(), Qt::Key_Return);
            break;
        case Action::SpaceOnOk:
            scene.cmdOK()->setFocus();
            QTest::keyClick(scene.cmdOK(), Qt::Key_Space);
            break;
        case Action::SpaceOnCancel:
            scene.cmdCancel()->setFocus();
            QTest::keyClick(scene.cmdCancel(), Qt::Key_Space);
            break;
        case Action::Escape: QTest::keyClick(list, Qt::Key_Escape); break;
        case Action::DoubleClick: {
            // visualItemRect answers in the viewport's coordinates, which is why the mouse events
            // go to the viewport and not to the list.
            const QRect entry = list->visualItemRect(list->item(scene.rowOf(QStringLiteral("Tyranobat"))));
            // What the window system sends: a click, then the second press as a double-click.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, entry.center());
            QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, entry.center());
            break;
        }
        case Action::ClickOk: QTest::mouseClick(scene.cmdOK(), Qt::LeftButton); break;
        case Action::ClickCancel: QTest::mouseClick(scene.cmdCancel(), Qt::LeftButton); break;
        case Action::WindowClose: scene.dialog.close(); break;
        case Action::ArrowUpThenEnter:
            QTest::keyClick(list, Qt::Key_Up);
            QTest::keyClick(list, Qt::Key_Return);
            break;
        case Action::CtrlClickSelectedThenOk: {
            QListWidgetItem* bakor = list->item(scene.rowOf(QStringLiteral("Bakor")));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              list->visualItemRect(bakor).center());
            // In single selection, a Ctrl+click on the selected entry would normally clear the
            // selection, leaving nothing for OK to confirm.
            QVERIFY(bakor->isSelected());
            QTest::mouseClick(scene.cmdOK(), Qt::LeftButton);
            break;
        }
        }
    });
    // The pick's result is a global that outlives a data row. Without the reset, Bakor left by the
    // row before could pass for this row's result.
    mdlVorl::SelectedMonster = 0;

    scene.rom.editor.cmdMonster_Click(0);

    // Exactly one finish: a double-click, for example, must not close the dialog once for the
    // click and again for the double-click.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toInt(), confirmed ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(mdlVorl::PickConfirmed, confirmed ? 1 : 0);
    QCOMPARE(mdlVorl::SelectedMonster, selectedMonster);
    // A confirmed pick of Bakor makes contender 0 ID 194 with Bakor's name as caption; a cancelled
    // one leaves 99 and Tyranosaur.
    const std::int32_t expectedId = confirmed ? selectedMonster : kTyranosaur;
    QCOMPARE(scene.rom.editor.State().MonsterID[0], expectedId);
    QCOMPARE(scene.rom.editor.State().cmdMonsterCaption[0], mdlVorl::MonsterName[expectedId]);
    QVERIFY(!scene.dialog.isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // The rows are dropped on closing, so the next opening has to fill the list anew.
    QCOMPARE(scene.list()->count(), 0);
}

void FrmVorlSelectDialogTest::listingOpensWithNothingSelectedAndTheNextPickIsFresh()
{
    Scene scene;
    const editor::EditorState before = scene.rom.editor.State();
    // Both start at values the checks below refuse, so the test fails if the callback never runs.
    int listedEntries = -1;
    bool anySelected = true;
    harness::WhenModal<picker::frmVorlSelect>([&](picker::frmVorlSelect&) {
        listedEntries = scene.list()->count();
        anySelected = !scene.list()->selectedItems().isEmpty();
        QTest::keyClick(scene.list(), Qt::Key_Return);
    });
    scene.rom.editor.lblSecret_Click();
    // The listing has a row for each value of a byte, 0 to 255, unlike the 196 rows of a pick.
    QCOMPARE(listedEntries, 256);
    QVERIFY(!anySelected);
    // Return in the listing closes it without picking: the whole editor state is as it was.
    QVERIFY(scene.rom.editor.State() == before);

    QStringList entries;
    harness::WhenModal<picker::frmVorlSelect>([&](picker::frmVorlSelect&) {
        entries = EntriesOf(scene.list());
        QTest::keyClick(scene.list(), Qt::Key_Escape);
    });
    scene.rom.editor.cmdMonster_Click(1);
    // After the listing, a pick must show the enemy list again, with none of the 256 rows left
    // behind.
    QCOMPARE(entries, ExpectedEnemyList());
    QVERIFY(scene.rom.editor.State() == before);
}

// An earlier pick far down the list leaves no trace in where the next opening starts: the
// listing at the top, a pick of an entry near the top with that entry in view.
void FrmVorlSelectDialogTest::everyOpeningStartsAtTheTopOfAFreshList()
{
    Scene scene;
    const auto scrolledTo = [&scene] { return scene.list()->verticalScrollBar()->value(); };
    int first = -1;
    harness::WhenModal<picker::frmVorlSelect>([&](picker::frmVorlSelect&) {
        first = scrolledTo();
        // End goes to the last row just before closing, so the list is left scrolled as far as it
        // can be for the next opening to undo.
        QTest::keyClick(scene.list(), Qt::Key_End);
        QTest::keyClick(scene.list(), Qt::Key_Escape);
    });
    scene.rom.editor.cmdMonster_Click(0);
    QVERIFY2(first > 0, "Tyranosaur should need scrolling");

    int listing = -1;
    harness::WhenModal<picker::frmVorlSelect>([&](picker::frmVorlSelect&) {
        listing = scrolledTo();
        QTest::keyClick(scene.list(), Qt::Key_End);
        QTest::keyClick(scene.list(), Qt::Key_Escape);
    });
    scene.rom.editor.lblSecret_Click();
    QCOMPARE(listing, 0);

    // Contender 2 is ID 255: the empty entry, first in the list.
    int near = -1;
    bool inView = false;
    harness::WhenModal<picker::frmVorlSelect>([&](picker::frmVorlSelect&) {
        near = scrolledTo();
        QListWidget* list = scene.list();
        // Checked along with the scroll position: a list at the top proves little unless the
        // current entry is also in view there.
        inView = list->viewport()->rect().contains(list->visualItemRect(list->currentItem()));
        QTest::keyClick(list, Qt::Key_Escape);
    });
    scene.rom.editor.cmdMonster_Click(1);
    QVERIFY(inView);
    QCOMPARE(near, 0);
}

// The list's name tells the two uses apart; the empty entry is "no monster", and each
// entry's description is its position.
void FrmVorlSelectDialogTest::screenReadersHearTheListsNameEachEntryAndItsPosition()
{
    Scene scene;
    QString name;
    QStringList spoken;
    QStringList expected;
    harness::WhenModal<picker::frmVorlSelect>([&](picker::frmVorlSelect&) {
        QListWidget* list = scene.list();
        name = QAccessible::queryAccessibleInterface(list)->text(QAccessible::Name);
        // The texts are collected inside the callback, since the items are gone once the dialog
        // has closed.
        for (const QString& entry :
             {QStringLiteral(""), QStringLiteral("Green Dragon"), QStringLiteral("Zappersaber")}) {
            const int row = scene.rowOf(entry);
            QListWidgetItem* item = list->item(row);
            spoken << item->data(Qt::AccessibleTextRole).toString() + ", " +
                          item->data(Qt::AccessibleDescriptionRole).toString();
            // Positions count from 1, so the empty entry in row 0 is read as "no monster, 1 of
            // 196".
            expected << (entry.isEmpty() ? QStringLiteral("no monster") : entry) + ", " + QString::number(row + 1) +
                            " of 196";
        }
        QTest::keyClick(list, Qt::Key_Escape);
    });
    scene.rom.editor.cmdMonster_Click(0);
    QCOMPARE(name, QStringLiteral("Monsters"));
    QCOMPARE(spoken, expected);
    QCOMPARE(expected.front(), QStringLiteral("no monster, 1 of 196"));

    QString listingName;
    QString lastEntry;
    harness::WhenModal<picker::frmVorlSelect>([&](picker::frmVorlSelect&) {
        QListWidget* list = scene.list();
        listingName = QAccessible::queryAccessibleInterface(list)->text(QAccessible::Name);
        // Row 255 is the last of the listing's 256 rows and stands for ID FF.
        QListWidgetItem* last = list->item(255);
        lastEntry =
            last->data(Qt::AccessibleTextRole).toString() + ", " + last->data(Qt::AccessibleDescriptionRole).toString();
        QTest::keyClick(list, Qt::Key_Escape);
    });
    scene.rom.editor.lblSecret_Click();
    QCOMPARE(listingName, QStringLiteral("Monster IDs"));
    QCOMPARE(lastEntry, QStringLiteral("FF, no name, 256 of 256"));
}

// The seam main() hands the editor: the dialog is built at the first pick, over the window.
void FrmVorlSelectDialogTest::thePresenterShowsOneDialogOverItsOwner()
{
    // Scene is not used here because it fetches the dialog at once, and this test needs to see
    // that none exists before the first pick.
    QWidget owner;
    owner.show();
    picker::QtPickerPresenter presenter;
    presenter.setOwner(&owner);
    harness::EditorOnRom rom(harness::SampleRomWithContenders({static_cast<std::uint8_t>(kTyranosaur), 255, 200, 4}),
                             {.presenter = &presenter});
    rom.Start();
    QVERIFY(owner.findChildren<picker::frmVorlSelect*>().isEmpty());

    std::vector<const picker::frmVorlSelect*> shown;
    for (int pick = 0; pick < 2; ++pick) {
        harness::WhenModal<picker::frmVorlSelect>([&](picker::frmVorlSelect& dialog) {
            // Only the address is kept. Both picks must give the same one, so the dialog is reused
            // and not rebuilt for each pick.
            shown.push_back(&dialog);
            QTest::keyClick(dialog.findChild<QListWidget*>(QStringLiteral("list")), Qt::Key_Escape);
        });
        rom.editor.cmdMonster_Click(0);
    }
    QCOMPARE(shown.size(), std::size_t{2});
    QCOMPARE(shown[1], shown[0]);
    QCOMPARE(shown[0]->parentWidget(), &owner);
    QCOMPARE(rom.editor.State().MonsterID[0], kTyranosaur);
}

// Under a desktop's larger font too (qt6ct's is), the widest entry of either list fits the
// list's width without a sideways scroll bar, in a font no smaller than reads; the list
// keeps the desktop's font where the entries fit in it; and its rows show whole, at the top
// and scrolled to the bottom alike.
void FrmVorlSelectDialogTest::theWidestEntryFitsAndRowsShowWhole_data()
{
    QTest::addColumn<double>("pointSize");
    QTest::addColumn<bool>("listing");
    // A size of 0 stands for the desktop's font left as it is. Three sizes and two lists make six
    // rows, named like "12 pt, ID listing".
    for (const double pointSize : {0.0, 12.0, 14.0}) {
        for (const bool listing : {false, true}) {
            const QString font = pointSize > 0 ? QStringLiteral("%1 pt").arg(pointSize) : QStringLiteral("default");
            QTest::newRow(qPrintable(font + (listing ? QStringLiteral(", ID listing") : QStringLiteral(", enemies"))))
                << pointSize << listing;
        }
    }
}

void FrmVorlSelectDialogTest::theWidestEntryFitsAndRowsShowWhole()
{
    QFETCH(double, pointSize);
    QFETCH(bool, listing);
    constexpr double kReadable = 7.5;
    const QFont before = QApplication::font();
    QFont desktop = before;
    if (pointSize > 0) desktop.setPointSizeF(pointSize);
    // The font is changed before the Scene is built, so the dialog is created under it as it would
    // be on such a desktop.
    QApplication::setFont(desktop);
    Scene scene;
    bool checked = false;
    harness::WhenModal<picker::frmVorlSelect>([&](picker::frmVorlSelect&) {
        QListWidget* list = scene.list();
        const QWidget* viewport = list->viewport();
        const QFontMetrics metrics(list->font());
        QString widest;
        // The widest entry is measured in the font the list ended up with, which may be smaller
        // than the desktop's.
        for (const QString& entry : EntriesOf(list)) {
            if (metrics.horizontalAdvance(entry) > metrics.horizontalAdvance(widest)) widest = entry;
        }
        QVERIFY2(metrics.horizontalAdvance(widest) < viewport->width(),
                 qPrintable(QStringLiteral("%1 in %2 pt").arg(widest).arg(list->font().pointSizeF())));
        QVERIFY(list->verticalScrollBar()->isVisible());
        QVERIFY(!list->horizontalScrollBar()->isVisible());
        // A hidden scroll bar alone would not show that the entries fit; a maximum of 0 means
        // there is nothing to scroll to sideways.
        QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
        QVERIFY(list->font().pointSizeF() >= kReadable);
        // Half the width leaves a wide margin for what surrounds the text. In a viewport of 200
        // pixels, a widest entry of 90 must keep the desktop's font, while one of 150 is left
        // unjudged.
        if (QFontMetrics(desktop).horizontalAdvance(widest) < viewport->width() / 2)
            QCOMPARE(list->font().pointSizeF(), desktop.pointSizeF());

        // The first pass checks the list as it opened, the second after scrolling to its end.
        for (const bool bottom : {false, true}) {
            if (bottom) list->scrollToBottom();
            const QRect first = list->visualRect(list->indexAt(QPoint(1, 0)));
            const QRect last = list->visualRect(list->indexAt(QPoint(1, viewport->height() - 1)));
            // No row is cut at the top edge. With rows of 13 pixels in a viewport of 143, the rows
            // shown run from 0 to 142, which is exactly 11 rows, so the remainder taken below is
            // 0.
            QCOMPARE(first.top(), 0);
            QVERIFY2(
                last.bottom() <= viewport->height() - 1 && viewport->height() - 1 - last.bottom() < first.height(),
                qPrintable(
                    QStringLiteral("the last row shown ends at %1 of %2").arg(last.bottom()).arg(viewport->height())));
            QCOMPARE((last.bottom() + 1 - first.top()) % first.height(), 0);
        }
        // Relies on the loop's second pass having left the list at the bottom, where the very last
        // entry must show whole.
        QVERIFY(viewport->rect().contains(list->visualRect(list->model()->index(list->count() - 1, 0))));
        // Reached only if each check above passed, as a failed one returns from the callback.
        checked = true;
        QTest::keyClick(list, Qt::Key_Escape);
    });
    if (listing) {
        scene.rom.editor.lblSecret_Click();
    } else {
        // Contender 1 has the empty entry, so this list opens at the top as the listing does,
        // which the first pass of the loop needs.
        scene.rom.editor.cmdMonster_Click(1);
    }
    // The application's font is shared by the tests that follow, so it is put back before the last
    // check, which would return early on failure.
    QApplication::setFont(before);
    QVERIFY(checked);
}

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included here, after the
// class it refers to.
QTEST_MAIN(FrmVorlSelectDialogTest)
#include "frm_vorl_select_test.moc"
