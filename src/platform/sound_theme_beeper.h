// The alert sound through the desktop's sound theme, with the toolkit's beep where no
// sound server answers: exactly one of the two sounds, or none where the desktop's event
// sounds are switched off.
#pragma once

#include "platform/beeper.h"
#include "platform/event_sounds.h"

namespace platform {

// The theme's sounds tried in turn, the most fitting first.
inline constexpr const char* kAlertEventIds[] = {"bell-window-system", "bell", "dialog-error"};

class SoundThemeBeeper final : public Beeper {
public:
    SoundThemeBeeper(EventSounds& sounds, Beeper& fallback) : sounds_(sounds), fallback_(fallback) {}

    void Beep() override;

private:
    EventSounds& sounds_;
    Beeper& fallback_;
};

}  // namespace platform
