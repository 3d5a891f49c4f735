#include "picker/frm_vorl_select.h"

#include "picker/pick_result.h"
#include "roster/monster_names.h"

namespace picker {

void frmVorlSelect::cmdOK_Click() { Confirm(); }

void frmVorlSelect::cmdCancel_Click() { Unload(false); }

void frmVorlSelect::list_DblClick() { Confirm(); }

void frmVorlSelect::list_KeyPress(std::int16_t KeyAscii)
{
    constexpr std::int16_t kEnter = 13;
    if (KeyAscii == kEnter) Confirm();
}

void frmVorlSelect::Form_Unload() { Identify1(); }

void frmVorlSelect::Identify1()
{
    if (list.ListIndex() < 0) return;
    mdlVorl::SelectedMonster = mdlVorl::MonsterIdOfName(list.List(list.ListIndex()));
}

// The result is set before the unloading is asked for, so the unload handler and the
// waiting flow both see it.
void frmVorlSelect::Confirm()
{
    mdlVorl::PickConfirmed = 1;
    Unload(true);
}

void frmVorlSelect::Unload(bool confirmed)
{
    Form_Unload();
    unloaded_ = true;
    if (unloadListener_) unloadListener_(confirmed);
}

}  // namespace picker
