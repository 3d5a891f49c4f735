// The editor's two uses of the enemy picker: choosing a contender's monster, and the
// listing of every monster ID with its name. Each use creates the picker afresh.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "picker/picker_logic.h"
#include "picker/picker_presenter.h"

namespace picker {

class PickerFlows {
public:
    explicit PickerFlows(PickerPresenter& presenter);

    // Lets the user choose a monster in place of `currentId`, whose name is preselected: the
    // chosen ID once the user confirms, nothing when they cancel.
    std::optional<std::int32_t> PickMonster(std::int32_t currentId);

    // The first position of the picker's list whose entry is MonsterName(y); 0 for none.
    std::int32_t Identify2(std::int32_t y);

    // Shows all 256 IDs with their names; changes nothing.
    void ShowIdListing();

    // Upper-case hexadecimal digits of `num`, padded with a leading 0 to an even count.
    static std::string hex2(std::int32_t num);

private:
    // The picker window, created hidden and empty on first reference.
    PickerLogic& Picker();
    // Shows the picker; returns after its unloading, with the window gone.
    void ShowAndDestroyPicker();

    PickerPresenter& presenter_;
    std::unique_ptr<PickerLogic> picker_;
};

}  // namespace picker
