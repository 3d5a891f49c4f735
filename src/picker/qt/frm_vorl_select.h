// The enemy picker window: a fixed Qt dialog that mirrors a PickerLogic's list and
// forwards every click, key and close to the picker's handlers.
#pragma once

#include <QDialog>

#include "picker/picker_logic.h"

namespace artwork {
class PictureButton;
}

namespace picker {

class FittedList;

class frmVorlSelect final : public QDialog {
    Q_OBJECT

public:
    // `owner` is the editor window: the dialog opens centred over it and stays off the task bar.
    explicit frmVorlSelect(QWidget* owner);

    // Runs the dialog modally on `picker` until the picker is unloaded; the dialog is then
    // hidden again with an empty list.
    void showModal(PickerLogic& picker);

    // Esc, and any close the window manager allows, cancel.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectUi();
    void updateList();
    void keepSelection();
    // Tells screen readers that the focus is on the current entry.
    void announceCurrentEntry();

    FittedList* list_;
    artwork::PictureButton* cmdOK_;
    artwork::PictureButton* cmdCancel_;
    PickerLogic* picker_ = nullptr;
};

}  // namespace picker
