// Stand-ins for the settings store, the beep and the file-open dialog, so tests see what
// the editor did.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/beeper.h"
#include "platform/file_open_dialog.h"
#include "platform/platform_error.h"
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

// Answers every browse with the scripted path, a cancel, or a failure.
class ScriptedFileDialog final : public platform::FileOpenDialog {
public:
    std::optional<std::string> answer;
    bool fail = false;
    int shows = 0;

    std::optional<std::string> Show() override
    {
        ++shows;
        if (fail) throw platform::PlatformError(platform::FailureReason::InputOutput, "the dialog cannot be shown");
        return answer;
    }
};

}  // namespace harness
