/*
 * Fills a fresh picker, shows it modally and destroys it; a monster pick then reads its outcome
 * from the two result variables. Picker() returns the same instance until ShowAndDestroyPicker
 * ends it, so no list carries over to the next use.
 */
#include "picker/picker_flows.h"

#include "picker/pick_result.h"
#include "platform/number_text.h"
#include "roster/monster_names.h"

namespace picker {
namespace {

// The enemy list: every named monster plus the empty entry.
constexpr std::int32_t kEnemyListCount = mdlVorl::kNamedMonsterCount + 1;

}  // namespace

PickerFlows::PickerFlows(PickerPresenter& presenter) : presenter_(presenter) {}

std::optional<std::int32_t> PickerFlows::PickMonster(std::int32_t currentId)
{
    for (std::int32_t id = 0; id < mdlVorl::kNamedMonsterCount; ++id) Picker().list.AddItem(mdlVorl::MonsterName[id]);
    Picker().list.AddItem("");
    Picker().listName = "Monsters";
    mdlVorl::PickConfirmed = 0;
    // Identify2 searches the list itself, so the entries must be in by now.
    Picker().list.SetListIndex(Identify2(currentId));
    ShowAndDestroyPicker();
    // Cancelling also runs the unload handler, which may change SelectedMonster, so PickConfirmed
    // alone decides.
    if (mdlVorl::PickConfirmed == 0) return std::nullopt;
    return mdlVorl::SelectedMonster;
}

std::int32_t PickerFlows::Identify2(std::int32_t y)
{
    const std::string& name = mdlVorl::MonsterName.at(y);
    for (std::int32_t p = 0; p < kEnemyListCount; ++p) {
        if (Picker().list.List(p) == name) return p;
    }
    return 0;
}

void PickerFlows::ShowIdListing()
{
    for (std::int32_t id = 0; id < mdlVorl::kMonsterIdCount; ++id)
        Picker().list.AddItem(hex2(id) + "-" + mdlVorl::MonsterName[id]);
    Picker().listName = "Monster IDs";
    ShowAndDestroyPicker();
}

std::string PickerFlows::hex2(std::int32_t num)
{
    // A negative number shows its 32-bit two's complement.
    const std::string digits = platform::HexText(static_cast<std::uint32_t>(num));
    // The digits "5" become "05", while "FF" stays as it is.
    return std::string(digits.size() % 2, '0') + digits;
}

PickerLogic& PickerFlows::Picker()
{
    if (!picker_) picker_ = std::make_unique<PickerLogic>();
    return *picker_;
}

void PickerFlows::ShowAndDestroyPicker()
{
    presenter_.ShowModal(Picker());
    // The next Picker() call creates a new, empty one.
    picker_.reset();
}

}  // namespace picker
