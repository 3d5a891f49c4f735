// Shows the enemy picker in a frmVorlSelect dialog over the editor window, built at the
// first showing and reused for every later one.
#pragma once

#include "picker/picker_presenter.h"

class QWidget;

namespace picker {

class frmVorlSelect;

class QtPickerPresenter final : public PickerPresenter {
public:
    // The dialog opens over `owner`, which also owns it; main() makes this seam before the
    // window it opens over.
    void setOwner(QWidget* owner) { owner_ = owner; }

    void ShowModal(PickerLogic& picker) override;

    // The dialog, built on first use.
    frmVorlSelect& dialog();

private:
    QWidget* owner_ = nullptr;
    frmVorlSelect* dialog_ = nullptr;
};

}  // namespace picker
