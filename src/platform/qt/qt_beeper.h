// The alert sound through QApplication::beep.
#pragma once

#include "platform/beeper.h"

namespace platform {

class QtBeeper final : public Beeper {
public:
    void Beep() override;
};

}  // namespace platform
