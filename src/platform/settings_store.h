// The per-user settings store: values kept by application, section and key, each given back
// byte for byte (a remembered path need not be UTF-8).
#pragma once

#include <string>

namespace platform {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The stored text, or `fallback` when nothing is stored under the key.
    virtual std::string Get(const std::string& application, const std::string& section, const std::string& key,
                            const std::string& fallback) = 0;

    virtual void Save(const std::string& application, const std::string& section, const std::string& key,
                      const std::string& value) = 0;
};

}  // namespace platform
