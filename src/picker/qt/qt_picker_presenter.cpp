/*
 * Runs each picker in one shared dialog, whose parent is fixed when dialog() first builds it.
 */
#include "picker/qt/qt_picker_presenter.h"

#include "picker/qt/frm_vorl_select.h"

namespace picker {

frmVorlSelect& QtPickerPresenter::dialog()
{
    if (!dialog_) dialog_ = new frmVorlSelect(owner_);
    return *dialog_;
}

void QtPickerPresenter::ShowModal(PickerLogic& picker) { dialog().showModal(picker); }

}  // namespace picker
