// The two module variables through which the enemy picker hands its result to the editor.
#pragma once

#include <cstdint>

namespace mdlVorl {

// 1 once a confirming action closed the picker; set to 0 before each enemy pick.
extern std::int32_t PickConfirmed;

// The monster ID of the entry selected when the picker was last unloaded with a selection.
extern std::int32_t SelectedMonster;

}  // namespace mdlVorl
