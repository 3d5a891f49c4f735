#include "platform/sound_theme_beeper.h"

namespace platform {

void SoundThemeBeeper::Beep()
{
    for (const char* eventId : kAlertEventIds) {
        switch (sounds_.Play(eventId)) {
        case EventSounds::Result::Played: return;
        // The user has chosen silence; the notice still shows.
        case EventSounds::Result::Disabled: return;
        case EventSounds::Result::NotFound: continue;
        case EventSounds::Result::Unavailable:
        case EventSounds::Result::Failed: fallback_.Beep(); return;
        }
    }
    fallback_.Beep();
}

}  // namespace platform
