// The desktop's sound theme as the beeper uses it: play the sound named for an event.
// One implementation per platform that has such a theme; tests use a fake.
#pragma once

namespace platform {

class EventSounds {
public:
    enum class Result {
        Played,       // the sound server took the sound
        NotFound,     // the theme has no sound for the event
        Disabled,     // the desktop's event sounds are switched off
        Unavailable,  // no sound server or sound library answers
        Failed,       // anything else
    };

    virtual ~EventSounds() = default;

    // Starts the theme's sound for `eventId` and returns without waiting for it to end.
    virtual Result Play(const char* eventId) = 0;
};

}  // namespace platform
