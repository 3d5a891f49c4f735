// The editor as every test, benchmark and fuzzer starts it: stand-ins for each seam the
// editor logic takes (the file system is the real one), the ROM path stored under the
// editor's own settings key, and an editor on a synthetic ROM image in a folder of its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/editor_logic.h"
#include "harness/fake_services.h"
#include "harness/scripted_picker.h"
#include "harness/temp_folder.h"
#include "picker/picker_flows.h"
#include "platform/native_file_system.h"
#include "platform/settings_store.h"
#include "sample_rom/sample_rom.h"

namespace harness {

// Stores `path` as the ROM path the editor reopens at start-up.
void StorePath(platform::SettingsStore& settings, const std::string& path);
// The ROM path stored, "" when there is none.
std::string StoredPath(platform::SettingsStore& settings);

struct EditorSeams {
    // The picker shows through `presenter`, by default the scripted user.
    explicit EditorSeams(picker::PickerPresenter* presenter = nullptr) : picker(presenter ? *presenter : pickerUser) {}

    platform::NativeFileSystem files;
    FakeSettingsStore settings;
    CountingBeeper beeper;
    ScriptedFileDialog fileDialog;
    ScriptedPicker pickerUser;
    picker::PickerFlows picker;

    // A new editor on these seams, not started yet, on `fileSystem` and keeping its settings
    // in `store`, by default the real file system and the fake store.
    editor::EditorLogic NewEditor(platform::FileSystem& fileSystem, platform::SettingsStore& store);
    editor::EditorLogic NewEditor() { return NewEditor(files, settings); }
};

// What an editor on a ROM runs on in place of the seams' own stand-ins; each one left out
// is the default: EditorOnRom rom(image, {.files = &faultyFiles, .presenter = &dialog}).
struct EditorOptions {
    platform::FileSystem* files = nullptr;         // the real file system
    platform::SettingsStore* store = nullptr;      // the fake settings store
    picker::PickerPresenter* presenter = nullptr;  // the scripted user of the picker
};

// `image` as the file rom.nes, and an editor on the seams, or on what `options` names
// instead, that is not started yet.
class EditorOnRom {
public:
    explicit EditorOnRom(std::vector<std::uint8_t> image = sample_rom::MakeSampleRom(), EditorOptions options = {});
    explicit EditorOnRom(EditorOptions options) : EditorOnRom(sample_rom::MakeSampleRom(), options) {}

    // Runs Form_Load with the ROM's path stored, or with `storedPath`.
    void Start() { Start(romPath); }
    void Start(const std::string& storedPath);

    TempFolder folder;
    std::vector<std::uint8_t> image;
    std::string romPath;
    EditorSeams seams;
    platform::FileSystem& files;
    platform::SettingsStore& settings;
    editor::EditorLogic editor;
};

}  // namespace harness
