// Stand-ins for the settings store and the beep, so tests see what the editor did.
#pragma once

#include <map>
#include <string>

#include "platform/beeper.h"
#include "platform/settings_store.h"

namespace harness {

class FakeSettingsStore final : public platform::SettingsStore {
public:
    std::string Get(const std::string& application, const std::string& section, const std::string& key,
                    const std::string& fallback) override
    {
        const auto found = values.find(application + "/" + section + "/" + key);
        return found == values.end() ? fallback : found->second;
    }

    void Save(const std::string& application, const std::string& section, const std::string& key,
              const std::string& value) override
    {
        values[application + "/" + section + "/" + key] = value;
    }

    // Keyed "application/section/key".
    std::map<std::string, std::string> values;
};

class CountingBeeper final : public platform::Beeper {
public:
    void Beep() override { ++beeps; }
    int beeps = 0;
};

}  // namespace harness
