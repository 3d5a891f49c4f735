// Stands in for the modal picker window and its user: notes what the picker shows when it
// opens, selects an entry by its text, and closes the picker in a scripted way.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "picker/pick_result.h"
#include "picker/picker_logic.h"
#include "picker/picker_presenter.h"

namespace picker_test {

enum class Close { Ok, DoubleClick, EnterKey, Cancel, OtherKeyThenCancel };

inline const char* NameOf(Close close)
{
    switch (close) {
    case Close::Ok: return "Ok";
    case Close::DoubleClick: return "DoubleClick";
    case Close::EnterKey: return "EnterKey";
    case Close::Cancel: return "Cancel";
    case Close::OtherKeyThenCancel: return "OtherKeyThenCancel";
    }
    return "?";
}

inline std::vector<std::string> EntriesOf(const picker::SortedList& list)
{
    std::vector<std::string> entries;
    for (std::int32_t p = 0; p < list.ListCount(); ++p) entries.push_back(list.List(p));
    return entries;
}

class ScriptedUser final : public picker::PickerPresenter {
public:
    // The script.
    std::optional<std::string> select;
    Close close = Close::Ok;
    // Runs once the picker is shown, before the user acts.
    std::function<void(picker::PickerLogic&)> look;

    // What the user saw: at each opening, and at the last unloading.
    std::vector<std::vector<std::string>> openings;
    std::int32_t shownIndex = -2;
    std::int32_t listCountAtUnload = -1;
    std::int32_t selectedMonsterAtUnload = -1;
    int unloads = 0;

    void ShowModal(picker::PickerLogic& picker) override
    {
        openings.push_back(EntriesOf(picker.list));
        shownIndex = picker.list.ListIndex();
        picker.SetUnloadListener([this, &picker](bool) {
            ++unloads;
            listCountAtUnload = picker.list.ListCount();
            selectedMonsterAtUnload = mdlVorl::SelectedMonster;
        });
        if (look) look(picker);
        if (select) picker.list.SetListIndex(PositionOf(picker.list, *select));
        Act(picker);
        EXPECT_TRUE(picker.IsUnloaded());
    }

private:
    static std::int32_t PositionOf(const picker::SortedList& list, const std::string& text)
    {
        for (std::int32_t p = 0; p < list.ListCount(); ++p) {
            if (list.List(p) == text) return p;
        }
        ADD_FAILURE() << "no entry \"" << text << "\"";
        return -1;
    }

    void Act(picker::PickerLogic& picker) const
    {
        switch (close) {
        case Close::Ok: picker.cmdOK_Click(); break;
        case Close::DoubleClick: picker.list_DblClick(); break;
        case Close::EnterKey: picker.list_KeyPress(13); break;
        case Close::Cancel: picker.cmdCancel_Click(); break;
        case Close::OtherKeyThenCancel:
            picker.list_KeyPress('B');
            EXPECT_FALSE(picker.IsUnloaded()) << "a letter key closed the picker";
            picker.cmdCancel_Click();
            break;
        }
    }
};

}  // namespace picker_test
