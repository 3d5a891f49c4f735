#include "picker/picker_logic.h"

#include <cctype>

#include "picker/pick_result.h"
#include "roster/monster_names.h"

namespace picker {

std::string PickerLogic::SpokenEntry(std::int32_t position) const
{
    const std::string& entry = list.List(position);
    if (entry.empty()) return std::string(mdlVorl::kNoMonsterSpoken);
    // The listing writes each ID as two hexadecimal digits and a dash before the name.
    const bool unnamedId = entry.size() == 3 && entry[2] == '-' &&
                           std::isxdigit(static_cast<unsigned char>(entry[0])) &&
                           std::isxdigit(static_cast<unsigned char>(entry[1]));
    return unnamedId ? entry.substr(0, 2) + ", no name" : entry;
}

void PickerLogic::cmdOK_Click() { Confirm(); }

void PickerLogic::cmdCancel_Click() { Unload(false); }

void PickerLogic::list_DblClick() { Confirm(); }

void PickerLogic::list_KeyPress(std::int16_t KeyAscii)
{
    constexpr std::int16_t kEnter = 13;
    if (KeyAscii == kEnter) Confirm();
}

void PickerLogic::Form_Unload() { Identify1(); }

void PickerLogic::Identify1()
{
    if (list.ListIndex() < 0) return;
    mdlVorl::SelectedMonster = mdlVorl::MonsterIdOfName(list.List(list.ListIndex()));
}

// The result is set before the unloading is asked for, so the unload handler and the
// waiting flow both see it.
void PickerLogic::Confirm()
{
    mdlVorl::PickConfirmed = 1;
    Unload(true);
}

void PickerLogic::Unload(bool confirmed)
{
    Form_Unload();
    unloaded_ = true;
    if (unloadListener_) unloadListener_(confirmed);
}

}  // namespace picker
