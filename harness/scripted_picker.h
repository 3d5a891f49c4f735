// Stands in for the modal picker window and its user: notes what the picker shows at each
// opening, selects an entry by its text, and closes the picker in a scripted way. A picker
// that does not close as the script says throws std::logic_error, which fails the test.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "picker/pick_result.h"
#include "picker/picker_logic.h"
#include "picker/picker_presenter.h"

namespace harness {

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

class ScriptedPicker final : public picker::PickerPresenter {
public:
    // The script: the entry to select and how to close. Where the list lacks the entry (or
    // none is given) the selection stays as the picker opened, so that one script serves
    // the enemy list and the full listing alike.
    std::optional<std::string> select;
    Close close = Close::Ok;
    // Runs once the picker is shown, before the user acts.
    std::function<void(picker::PickerLogic&)> look;

    // What the user saw: the entries at each opening, and at the last one the list's name,
    // the preselected position and what the unloading left.
    std::vector<std::vector<std::string>> openings;
    std::string listName;
    std::int32_t shownIndex = -2;
    std::int32_t listCountAtUnload = -1;
    std::int32_t selectedMonsterAtUnload = -1;
    int unloads = 0;

    void ShowModal(picker::PickerLogic& picker) override
    {
        openings.push_back(EntriesOf(picker.list));
        listName = picker.listName;
        shownIndex = picker.list.ListIndex();
        picker.SetUnloadListener([this, &picker](bool) {
            ++unloads;
            listCountAtUnload = picker.list.ListCount();
            selectedMonsterAtUnload = mdlVorl::SelectedMonster;
        });
        if (look) look(picker);
        if (const std::optional<std::int32_t> position = PositionOf(picker.list, select))
            picker.list.SetListIndex(*position);
        Act(picker);
        if (!picker.IsUnloaded()) throw std::logic_error(std::string("the picker stayed open after ") + NameOf(close));
    }

private:
    static std::optional<std::int32_t> PositionOf(const picker::SortedList& list,
                                                  const std::optional<std::string>& text)
    {
        for (std::int32_t p = 0; text && p < list.ListCount(); ++p) {
            if (list.List(p) == *text) return p;
        }
        return std::nullopt;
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
            if (picker.IsUnloaded()) throw std::logic_error("a letter key closed the picker");
            picker.cmdCancel_Click();
            break;
        }
    }
};

}  // namespace harness
