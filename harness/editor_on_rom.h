// An editor started on a synthetic ROM image whose first Chapter 5 record holds
// contenders chosen by the test, or on a file too short to be accepted.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/editor_logic.h"
#include "harness/fake_services.h"
#include "harness/temp_folder.h"
#include "platform/native_file_system.h"
#include "rom/rom_layout.h"
#include "sample_rom.h"

namespace picker_test {

enum class RomCondition { Accepted, Rejected };

class EditorOnRom {
public:
    explicit EditorOnRom(std::array<std::uint8_t, rom::kContenderCount> contenders,
                         RomCondition condition = RomCondition::Accepted)
        : image(sample_rom::MakeSampleRom())
    {
        for (int k = 0; k < rom::kContenderCount; ++k) image[rom::kChapter5TableOffset + k] = contenders[k];
        if (condition == RomCondition::Rejected) image.resize(static_cast<std::size_t>(rom::kMinimumRomLength - 1));
        romPath = folder.Write("rom.nes", image);
        settings.values[std::string(editor::kSettingsApplication) + "/" + editor::kSettingsSection + "/" +
                        editor::kSettingsKey] = romPath;
        editor.Form_Load();
    }

    harness::TempFolder folder;
    std::vector<std::uint8_t> image;
    std::string romPath;
    harness::FakeSettingsStore settings;
    platform::NativeFileSystem files;
    harness::CountingBeeper beeper;
    editor::EditorLogic editor{files, settings, beeper};
};

}  // namespace picker_test
