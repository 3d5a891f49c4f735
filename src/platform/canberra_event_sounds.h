// The freedesktop sound theme through libcanberra. The library is loaded, and the sound
// server connected, at the first sound rather than at start-up, so that a start-up pays
// nothing for them; the desktop's switch for event sounds and its chosen theme are read
// from GSettings before every sound, as GTK programs hand them to libcanberra.
#pragma once

#include <memory>

#include "platform/event_sounds.h"

namespace platform {

class CanberraEventSounds final : public EventSounds {
public:
    CanberraEventSounds();
    ~CanberraEventSounds() override;
    CanberraEventSounds(const CanberraEventSounds&) = delete;
    CanberraEventSounds& operator=(const CanberraEventSounds&) = delete;

    Result Play(const char* eventId) override;

private:
    struct Loaded;
    std::unique_ptr<Loaded> loaded_;
};

}  // namespace platform
