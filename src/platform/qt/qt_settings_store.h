// The settings store kept by QSettings in the user's native settings location.
#pragma once

#include "platform/settings_store.h"

namespace platform {

// The application name doubles as the organisation name, so the settings land in a
// folder of the program's own ("VorlDW4/VorlDW4.conf" on Linux) rather than an
// "Unknown Organization" one.
class QtSettingsStore final : public SettingsStore {
public:
    std::string Get(const std::string& application, const std::string& section, const std::string& key,
                    const std::string& fallback) override;
    void Save(const std::string& application, const std::string& section, const std::string& key,
              const std::string& value) override;
};

}  // namespace platform
