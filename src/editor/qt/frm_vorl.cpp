#include "editor/qt/frm_vorl.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStringBuilder>

#include "artwork/qt/colours.h"
#include "artwork/qt/drawn_pictures.h"
#include "artwork/qt/picture_button.h"
#include "editor/announcement.h"
#include "editor/focus_rule.h"
#include "editor/qt/click_label.h"
#include "editor/qt/frm_vorl_keys.h"
#include "editor/qt/notice_label.h"
#include "editor/qt/text_box.h"
#include "platform/qt/accessible_alert.h"
#include "platform/qt/qt_path_text.h"
#include "roster/monster_names.h"

namespace editor {
namespace {

// "[*]" is where Qt puts its modified marker; without pending edits it shows nothing.
constexpr const char* kCaption = "Vorl: Dragon Warrior 4 Casino Editor 2.0[*]";
const QColor kPrevFace(255, 128, 0);
// How long after its showing a window that is never activated waits to be heard.
constexpr std::chrono::milliseconds kUnactivatedHearing{1000};
// Labels are white on the black window; greyed while disabled.
const QColor kLabelText(255, 255, 255);
const QColor kDisabledLabelText(128, 128, 128);
// How far a disabled enemy button's face recedes into the black window: darker than its
// enabled face on light and dark desktops alike, so it never looks the more prominent.
constexpr double kDisabledFaceRecedes = 0.4;
// Between the chapter in force and the other, reckoned from the palette's colours: the style
// shades both faces lighter as it paints them, which took 3.5:1 down to 2.9:1 (light) and
// 2.5:1 (qt6ct's darker scheme) as drawn, hovered or not; 7:1 keeps at least 3.5:1 on the
// screen.
constexpr double kChapterContrast = 7.0;
constexpr double kCaptionContrast = 4.5;

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// The desktop's selection colour, moved away from the button face where the two are too
// alike (dark palettes often pair a dark face with a dark selection).
QColor InForceFace(const QPalette& desktop)
{
    const QColor face = desktop.color(QPalette::Button);
    const QColor away = face.lightnessF() > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
    return artwork::ContrastingOn(desktop.color(QPalette::Highlight), away, face, kChapterContrast);
}

QColor CaptionOn(const QColor& face, const QPalette& desktop)
{
    const QColor preferred = desktop.color(QPalette::HighlightedText);
    if (artwork::Contrast(preferred, face) >= kCaptionContrast) return preferred;
    return artwork::Contrast(Qt::black, face) >= artwork::Contrast(Qt::white, face) ? QColor(Qt::black)
                                                                                    : QColor(Qt::white);
}

// Built in one allocation, since it is built for every record shown; QString::arg cost
// more than setting the caption itself.
QString MonsterAccessibleName(int Index, const QString& caption)
{
    static_assert(rom::kContenderCount <= 9, "one digit per contender");
    static const QString noMonster =
        QString::fromUtf8(mdlVorl::kNoMonsterSpoken.data(), static_cast<qsizetype>(mdlVorl::kNoMonsterSpoken.size()));
    return u"Contender " % QChar(u'1' + Index) % u": " % (caption.isEmpty() ? noMonster : caption);
}

Control AnchorControl(NoticeAnchor anchor)
{
    switch (anchor) {
    case NoticeAnchor::txtFile: return txtFile;
    case NoticeAnchor::cmdDefault: return cmdDefault;
    case NoticeAnchor::cmdDefault2: return cmdDefault2;
    case NoticeAnchor::cmdPrev: return cmdPrev;
    case NoticeAnchor::cmdNext: return cmdNext;
    case NoticeAnchor::cmdSave: return cmdSave;
    case NoticeAnchor::cmdUndo: return cmdUndo;
    }
    return txtFile;
}

// A button whose checked state only the editor state sets, so that a click on the chapter
// in force does not uncheck it for a moment; screen readers hear the chapter in force as
// checked.
class StateCheckedButton final : public QPushButton {
public:
    StateCheckedButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) { setCheckable(true); }

protected:
    void nextCheckState() override {}
};

// Whether `state` leaves `which` enabled and shown, so that it may keep the focus.
bool MayHoldFocus(const EditorState& state, Control which)
{
    for (int Index = 0; Index < rom::kContenderCount; ++Index) {
        if (which == MonsterControl(Index)) return state.cmdMonsterEnabled[Index];
        if (which == OddsControl(Index)) return state.txtOddsEnabled[Index];
    }
    switch (which) {
    case cmdPrev: return state.cmdPrevEnabled;
    case cmdNext: return state.cmdNextEnabled;
    case cmdSave: return state.cmdSaveEnabled;
    case cmdUndo: return state.cmdUndoEnabled;
    case txtOffset: return state.txtOffsetVisible;
    default: return true;
    }
}

Control HeirControl(FocusHeir heir)
{
    switch (heir) {
    case FocusHeir::cmdPrev: return cmdPrev;
    case FocusHeir::cmdNext: return cmdNext;
    case FocusHeir::txtFile: return txtFile;
    }
    return txtFile;
}

QWidget* CreateControl(const ControlEntry& entry, QWidget* parent)
{
    QWidget* widget = nullptr;
    switch (entry.kind) {
    case ControlKind::PictureButton: widget = new artwork::PictureButton(*entry.picture, parent); break;
    case ControlKind::PushButton:
        widget = entry.checkable ? new StateCheckedButton(QString::fromLatin1(entry.caption), parent)
                                 : new QPushButton(QString::fromLatin1(entry.caption), parent);
        break;
    case ControlKind::TextBox: widget = new TextBox(entry.typingLimit, parent); break;
    case ControlKind::Label: {
        auto* label = new ClickLabel(QString::fromLatin1(entry.caption), parent);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, Qt::black);
        palette.setColor(QPalette::WindowText, kLabelText);
        palette.setColor(QPalette::Disabled, QPalette::WindowText, kDisabledLabelText);
        label->setPalette(palette);
        widget = label;
        break;
    }
    }
    // Enter presses the button that has the focus; no button is the window's default, so
    // Enter and Esc in a text box press nothing.
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        button->setAutoDefault(true);
        button->setDefault(false);
    }
    widget->setObjectName(QString::fromLatin1(entry.name));
    widget->setGeometry(entry.rect);
    QFont font = MakeFont(entry.font);
    // A text box lays its text out again at every change, a keystroke's most costly part;
    // Qt still shapes the scripts that need it, and digits and Latin paths do not.
    if (entry.kind == ControlKind::TextBox) font.setStyleStrategy(QFont::PreferNoShaping);
    widget->setFont(font);
    if (*entry.accessibleName != '\0') widget->setAccessibleName(QString::fromLatin1(entry.accessibleName));
    const QString description = DescriptionWithKeys(entry);
    widget->setToolTip(description);
    widget->setAccessibleDescription(description);
    return widget;
}

}  // namespace

frmVorl::frmVorl(EditorLogic& logic)
    // Close box and system menu only; on Windows also the thin border of a fixed-size window.
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      logic_(logic)
{
    setWindowTitle(QString::fromLatin1(kCaption));
    setWindowIcon(artwork::WindowIcon());
    setFixedSize(kWindowSize);
    setFont(MakeFont(kUiFont));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);

    setAccessibleDescription(KeysDescription());
    typingPause_.setSingleShot(true);
    typingPause_.setInterval(kTypingPause);
    connect(&typingPause_, &QTimer::timeout, this, [this] { logic_.txtFile_TypingPaused(); });
    createControls();
    connectUi();
    updateFromState();
    logic_.SetStateListener([this] { updateFromState(); });
    logic_.Form_Load();
}

frmVorl::~frmVorl() { logic_.SetStateListener(nullptr); }

void frmVorl::createControls()
{
    QWidget* previous = nullptr;
    for (int which = 0; which < kControlCount; ++which) {
        QWidget* widget = CreateControl(kControls[which], this);
        controls_[which] = widget;
        if (widget->focusPolicy() & Qt::TabFocus) {
            if (previous) setTabOrder(previous, widget);
            previous = widget;
        }
    }
    notice_ = new NoticeLabel(this);
    connect(notice_, &NoticeLabel::dismissed, this, [this] { showPathRejection(logic_.State().pathRejection); });
    // Orange while it can be used; greyed, it wears the desktop's face as the other arrows do,
    // so that an orange frame never makes it look live.
    QPalette prevPalette = button(cmdPrev)->palette();
    prevPalette.setColor(QPalette::Active, QPalette::Button, kPrevFace);
    prevPalette.setColor(QPalette::Inactive, QPalette::Button, kPrevFace);
    button(cmdPrev)->setPalette(prevPalette);
    // A blank enemy button tells its state by its face alone.
    for (int Index = 0; Index < rom::kContenderCount; ++Index) {
        QPushButton* monster = button(MonsterControl(Index));
        QPalette palette = monster->palette();
        palette.setColor(
            QPalette::Disabled, QPalette::Button,
            artwork::Mixed(palette.color(QPalette::Active, QPalette::Button), Qt::black, kDisabledFaceRecedes));
        monster->setPalette(palette);
    }
    CreateShortcuts(this, [this](Control which) { activate(which); });
    setAcceptDrops(true);
}

void frmVorl::activate(Control which)
{
    // The arrows' keys reach the logic even while greyed, to say why nothing happens.
    if (which == cmdPrev) return logic_.PreviousKey();
    if (which == cmdNext) return logic_.NextKey();
    if (kControls[which].kind == ControlKind::Label) {
        label(which)->click();
    } else {
        button(which)->click();
    }
    // Ctrl+G also takes the keyboard to the offset box, once it is shown.
    if (which == lblShow && !controls_[txtOffset]->isHidden()) controls_[txtOffset]->setFocus(Qt::ShortcutFocusReason);
}

void frmVorl::connectUi()
{
    connect(button(cmdDefault), &QPushButton::clicked, this, [this] { logic_.cmdDefault_Click(); });
    connect(button(cmdDefault2), &QPushButton::clicked, this, [this] { logic_.cmdDefault2_Click(); });
    connect(button(cmdPrev), &QPushButton::clicked, this, [this] { logic_.cmdPrev_Click(); });
    connect(button(cmdNext), &QPushButton::clicked, this, [this] { logic_.cmdNext_Click(); });
    connect(button(cmdSave), &QPushButton::clicked, this, [this] { logic_.cmdSave_Click(); });
    connect(button(cmdUndo), &QPushButton::clicked, this, [this] { logic_.cmdUndo_Click(); });
    for (int Index = 0; Index < rom::kContenderCount; ++Index) {
        connect(button(MonsterControl(Index)), &QPushButton::clicked, this,
                [this, Index] { logic_.cmdMonster_Click(Index); });
        // The odds have no handler; their texts only reach the logic, to be read later.
        connect(textBox(OddsControl(Index)), &QLineEdit::textChanged, this, [this, Index](const QString& text) {
            if (!mirroring_) logic_.SetOddsText(Index, text.toStdString());
        });
    }
    // A file dropped onto any text box is dropped onto the window.
    for (int which = 0; which < kControlCount; ++which) {
        if (kControls[which].kind != ControlKind::TextBox) continue;
        connect(textBox(Control(which)), &TextBox::fileDropped, this,
                [this](const std::string& path) { logic_.SetPathText(path, PathSource::Chosen); });
        connect(textBox(Control(which)), &TextBox::undoUnavailable, this, [this] { logic_.TypingUndoUnavailable(); });
    }
    connect(textBox(txtFile), &QLineEdit::textChanged, this, [this](const QString& text) {
        if (mirroring_) return;
        typingPause_.start();
        logic_.SetPathText(text.toStdString());
    });
    connect(textBox(txtOffset), &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!mirroring_) logic_.SetOffsetText(text.toStdString());
    });
    connect(label(lblShow), &ClickLabel::clicked, this, [this] { logic_.lblShow_Click(); });
    connect(label(lblSecret), &ClickLabel::clicked, this, [this] { logic_.lblSecret_Click(); });
    connect(button(cmdOpen), &QPushButton::clicked, this, [this] {
        logic_.cmdOpen_Click();
        focusAfterBrowse();
    });
}

void frmVorl::updateFromState()
{
    const EditorState& state = logic_.State();
    QScopedValueRollback<bool> mirroring(mirroring_, true);
    passFocusFromGreyedControl(state);
    showPath(state.txtFile);
    showText(txtOffset, state.txtOffset);
    for (int Index = 0; Index < rom::kContenderCount; ++Index) {
        showCaption(Index, state.cmdMonsterCaption[Index]);
        showText(OddsControl(Index), state.txtOdds[Index]);
        showEnabled(MonsterControl(Index), state.cmdMonsterEnabled[Index]);
        showEnabled(OddsControl(Index), state.txtOddsEnabled[Index]);
    }
    showFace(cmdDefault, state.cmdDefaultFace);
    showFace(cmdDefault2, state.cmdDefault2Face);
    showChecked(cmdDefault, state.cmdDefaultFace);
    showChecked(cmdDefault2, state.cmdDefault2Face);
    showEnabled(cmdPrev, state.cmdPrevEnabled);
    showEnabled(cmdNext, state.cmdNextEnabled);
    showEnabled(cmdSave, state.cmdSaveEnabled);
    showEnabled(cmdUndo, state.cmdUndoEnabled);
    showEnabled(lblShow, state.lblShowEnabled);
    showVisible(lblShow, state.lblShowVisible);
    showVisible(lblOffset, state.lblOffsetVisible);
    showVisible(txtOffset, state.txtOffsetVisible);
    showModified(state.modified);
    // A notice waits for the window to be shown, so that a screen reader can hear it.
    if (state.notice.text.empty()) {
        notice_->dismiss();
    } else if (shown_ && state.notice.serial != shownNoticeSerial_) {
        showNotice(state.notice);
    }
    showPathRejection(state.pathRejection);
    announce(state.announcement);
    // A notice and an announcement of the same input go out as one alert: a second straight
    // after would cut the first short.
    if (heard_) speakWaiting();
}

void frmVorl::showNotice(const Notice& notice)
{
    shownNoticeSerial_ = notice.serial;
    const QString text = FromUtf8(notice.text);
    // Clear of the chapter in force, which the notice must not hide, then of the boxes the
    // user most often goes on to mend.
    const EditorState& state = logic_.State();
    QList<QRect> keepClear;
    if (state.cmdDefaultFace == FaceColour::Highlight3D) keepClear.append(controls_[cmdDefault]->geometry());
    if (state.cmdDefault2Face == FaceColour::Highlight3D) keepClear.append(controls_[cmdDefault2]->geometry());
    if (state.txtOffsetVisible) keepClear.append(controls_[txtOffset]->geometry());
    keepClear.append(controls_[txtFile]->geometry());
    notice_->showBeside(text, controls_[AnchorControl(notice.anchor)], keepClear);
    // Said before what the same input announces, also at start-up, where the announcement
    // waited for the window already.
    waitingSpeech_.prepend(text);
}

void frmVorl::showPathRejection(const std::string& rejection)
{
    // A screen reader takes the tooltip for the description; unlike a description of its
    // own, a tooltip sends no event, so the reason is not spoken at every key typed.
    // While the notice says the reason, the box does not: Orca read it with the box taking the
    // focus and then again as the alert.
    const QString reason = FromUtf8(rejection);
    const QString described = notice_->isVisible() && notice_->text() == reason ? QString() : reason;
    if (textBox(txtFile)->toolTip() != described) textBox(txtFile)->setToolTip(described);
}

void frmVorl::showModified(bool modified)
{
    // Screen readers are told of pending edits as they begin, by the logic's announcement.
    if (isWindowModified() != modified) setWindowModified(modified);
}

void frmVorl::speak(const QString& text) { waitingSpeech_ << text; }

void frmVorl::speakWhatWaited()
{
    if (heard_) return;
    heard_ = true;
    speakWaiting();
}

void frmVorl::speakWaiting()
{
    if (waitingSpeech_.isEmpty()) return;
    QString text;
    for (const QString& part : waitingSpeech_) {
        if (!text.isEmpty()) text += text.endsWith(QLatin1Char('.')) ? QStringLiteral(" ") : QStringLiteral(". ");
        text += part;
    }
    waitingSpeech_.clear();
    platform::AnnounceAlert(this, text);
}

void frmVorl::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shown_) return;
    shown_ = true;
    focusFirstInTabOrder();
    updateFromState();
    // A window the desktop does not activate is heard all the same, a moment after it shows.
    QTimer::singleShot(kUnactivatedHearing, this, &frmVorl::speakWhatWaited);
}

void frmVorl::dragEnterEvent(QDragEnterEvent* event)
{
    if (TextBox::draggedFile(event->mimeData()).empty()) return event->ignore();
    event->acceptProposedAction();
}

void frmVorl::dropEvent(QDropEvent* event)
{
    const std::string path = TextBox::draggedFile(event->mimeData());
    if (path.empty()) return event->ignore();
    event->acceptProposedAction();
    logic_.SetPathText(path, PathSource::Chosen);
}

void frmVorl::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    // A screen reader reads the window's description at every activation: the key list is
    // heard at the first, and each control's description names its own keys for a user who
    // asks later, so that a return from the picker or another program reads no list again.
    if (!isActiveWindow() && heard_) setAccessibleDescription(QString());
    if (!isActiveWindow()) return;
    logic_.Form_Activate();
    // Queued, to follow the activation's own news to screen readers.
    if (!heard_) QMetaObject::invokeMethod(this, &frmVorl::speakWhatWaited, Qt::QueuedConnection);
}

void frmVorl::closeEvent(QCloseEvent* event)
{
    logic_.Form_Unload();
    QWidget::closeEvent(event);
}

QPushButton* frmVorl::button(Control which) const { return static_cast<QPushButton*>(controls_[which]); }

TextBox* frmVorl::textBox(Control which) const { return static_cast<TextBox*>(controls_[which]); }

ClickLabel* frmVorl::label(Control which) const { return static_cast<ClickLabel*>(controls_[which]); }

void frmVorl::showText(Control which, const std::string& text)
{
    // Only a text that differs is assigned, so a box the user is typing in keeps its
    // cursor, selection and undo history.
    const QString shown = FromUtf8(text);
    if (textBox(which)->text() != shown) textBox(which)->assignText(shown);
}

void frmVorl::showPath(const std::string& path)
{
    // A byte that is not UTF-8 is shown as U+FFFD, as the logic takes the text back.
    const QString shown = platform::PathShown(path);
    if (textBox(txtFile)->text() != shown) textBox(txtFile)->assignText(shown);
}

void frmVorl::showCaption(int Index, const std::string& caption)
{
    QPushButton* monster = button(MonsterControl(Index));
    const QString shown = FromUtf8(caption);
    const QString name = MonsterAccessibleName(Index, shown);
    if (monster->text() != shown) monster->setText(shown);
    if (monster->accessibleName() != name) monster->setAccessibleName(name);
}

void frmVorl::showFace(Control which, FaceColour face)
{
    // The 3D highlight of the chapter in force is drawn in the desktop's selection colour,
    // which stands out from the plain face under light and dark palettes alike.
    const QPalette desktop = QApplication::palette();
    const bool inForce = face == FaceColour::Highlight3D;
    const QColor colour = inForce ? InForceFace(desktop) : desktop.color(QPalette::Button);
    QPushButton* chapter = button(which);
    if (chapter->palette().color(QPalette::Button) == colour) return;
    QPalette palette = chapter->palette();
    palette.setColor(QPalette::Button, colour);
    palette.setColor(QPalette::ButtonText, inForce ? CaptionOn(colour, desktop) : desktop.color(QPalette::ButtonText));
    chapter->setPalette(palette);
}

void frmVorl::showChecked(Control which, FaceColour face)
{
    button(which)->setChecked(face == FaceColour::Highlight3D);
}

void frmVorl::announce(const Announcement& announcement)
{
    if (announcement.serial == announced_) return;
    announced_ = announcement.serial;
    speak(FromUtf8(announcement.text));
}

void frmVorl::showEnabled(Control which, bool enabled)
{
    if (controls_[which]->isEnabled() != enabled) controls_[which]->setEnabled(enabled);
}

void frmVorl::showVisible(Control which, bool visible)
{
    if (controls_[which]->isHidden() == visible) controls_[which]->setVisible(visible);
}

// Qt would pass the focus of a control it greys or hides to the next in the tab order, which
// from Next is Save; the editor logic names where it goes instead, and it goes there first.
void frmVorl::passFocusFromGreyedControl(const EditorState& state)
{
    const auto holder = std::find(controls_.begin(), controls_.end(), focusWidget());
    if (holder == controls_.end()) return;
    const auto which = static_cast<Control>(holder - controls_.begin());
    if (MayHoldFocus(state, which)) return;
    const GreyedFocus greyed = which == cmdPrev   ? GreyedFocus::cmdPrev
                               : which == cmdNext ? GreyedFocus::cmdNext
                                                  : GreyedFocus::OtherEditingControl;
    const Control heir = HeirControl(FocusHeirOf(state, greyed));
    showEnabled(heir, MayHoldFocus(state, heir));
    controls_[heir]->setFocus(Qt::OtherFocusReason);
}

void frmVorl::focusAfterBrowse()
{
    const EditorState& state = logic_.State();
    if (PathBoxTakesFocusAfterBrowse(state)) return controls_[txtFile]->setFocus(Qt::OtherFocusReason);
    // The window was inactive while the path check greyed or kept its controls: its focus
    // child, where the focus returns, may be one that cannot hold the focus now.
    passFocusFromGreyedControl(state);
    if (QWidget* kept = focusWidget()) kept->setFocus(Qt::OtherFocusReason);
}

void frmVorl::focusFirstInTabOrder()
{
    for (QWidget* widget : controls_) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && !widget->isHidden()) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

}  // namespace editor
