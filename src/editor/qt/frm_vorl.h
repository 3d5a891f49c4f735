// The editor's main window. It builds its controls from the control table, shows the
// editor logic's state on them and hands every event of its wiring to the logic; it
// decides nothing itself.
#pragma once

#include <array>

#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "editor/editor_logic.h"
#include "editor/qt/frm_vorl_controls.h"

class QPushButton;

namespace editor {

class ClickLabel;
class NoticeLabel;
class TextBox;

class frmVorl final : public QWidget {
    Q_OBJECT

public:
    // Builds the window and runs Form_Load; the window is not shown yet.
    explicit frmVorl(EditorLogic& logic);
    ~frmVorl() override;

    QWidget* control(Control which) const { return controls_[which]; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The window's return to the front goes to the logic as Form_Activate; its first
    // activation is also when screen readers can first hear it.
    void changeEvent(QEvent* event) override;
    // A file dropped onto the window becomes the path text, as if typed.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createControls();
    void connectUi();
    void updateFromState();
    // What a click on `which` does, for its shortcut: nothing while it is disabled.
    void activate(Control which);

    QPushButton* button(Control which) const;
    TextBox* textBox(Control which) const;
    ClickLabel* label(Control which) const;

    void showText(Control which, const std::string& text);
    void showPath(const std::string& path);
    void showCaption(int Index, const std::string& caption);
    void showFace(Control which, FaceColour face);
    void showChecked(Control which, FaceColour face);
    void announce(const Announcement& announcement);
    void showEnabled(Control which, bool enabled);
    void showVisible(Control which, bool visible);
    void focusFirstInTabOrder();
    // Moves the focus, before the state greys or hides the control holding it, to where
    // the editor logic says it goes.
    void passFocusFromGreyedControl(const EditorState& state);
    // Gives the focus back as the file dialog closes, to where the editor logic says it goes.
    void focusAfterBrowse();
    void showNotice(const Notice& notice);
    // The rejection as the path box's tooltip and description, except while the notice says it.
    void showPathRejection(const std::string& rejection);
    void showModified(bool modified);
    // Keeps `text` for screen readers, told with the rest of the input's news once they can
    // hear the window.
    void speak(const QString& text);
    // The window is on the accessibility bus: what start-up had to say is said, in one.
    void speakWhatWaited();
    // Tells screen readers all that waits, in one alert.
    void speakWaiting();

    EditorLogic& logic_;
    std::array<QWidget*, kControlCount> controls_{};
    // Set while the window copies the state onto its controls, so that the text
    // changes this causes are not taken for the user's.
    bool mirroring_ = false;
    bool shown_ = false;
    NoticeLabel* notice_ = nullptr;
    // The serial of the last notice shown, so that each is shown and announced once.
    std::uint32_t shownNoticeSerial_ = 0;
    // The serial of the last announcement passed to screen readers.
    std::uint32_t announced_ = 0;
    // What is yet to be said: the last input's news, or what start-up had to say before
    // screen readers knew of the window, which they learn of when it is first activated.
    QStringList waitingSpeech_;
    bool heard_ = false;
    // Restarted at every key typed into the path box; tells the logic of the pause.
    QTimer typingPause_;
};

}  // namespace editor
