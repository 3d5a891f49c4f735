// The system's alert sound, the editor's only signal that a load or save failed.
#pragma once

namespace platform {

class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void Beep() = 0;
};

}  // namespace platform
