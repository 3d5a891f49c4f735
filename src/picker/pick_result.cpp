/*
 * Storage for the picker's result, zero until the first pick.
 */
#include "picker/pick_result.h"

namespace mdlVorl {

std::int32_t PickConfirmed = 0;
std::int32_t SelectedMonster = 0;

}  // namespace mdlVorl
