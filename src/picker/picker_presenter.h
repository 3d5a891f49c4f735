// The seam through which the picker flows show the picker window modally.
#pragma once

#include "picker/picker_logic.h"

namespace picker {

class PickerPresenter {
public:
    virtual ~PickerPresenter() = default;

    // Shows `picker` modally and returns once it has been unloaded. All input meanwhile
    // goes to the picker's handlers; every way of closing ends in one of them.
    virtual void ShowModal(PickerLogic& picker) = 0;
};

}  // namespace picker
