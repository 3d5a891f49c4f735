/*
 * Puts a ROM image on disk, wires an editor to it and to the chosen services, and leaves loading
 * to a separate Start call, so a test can adjust the seams in between.
 */
#include "harness/editor_on_rom.h"

#include <utility>

namespace harness {

void StorePath(platform::SettingsStore& settings, const std::string& path)
{
    settings.Save(editor::kSettingsApplication, editor::kSettingsSection, editor::kSettingsKey, path);
}

std::string StoredPath(platform::SettingsStore& settings)
{
    return settings.Get(editor::kSettingsApplication, editor::kSettingsSection, editor::kSettingsKey, "");
}

editor::EditorLogic EditorSeams::NewEditor(platform::FileSystem& fileSystem, platform::SettingsStore& store)
{
    return editor::EditorLogic(fileSystem, store, beeper, fileDialog, picker);
}

// Members initialise in declaration order, which matters here: the file is written from `image`
// after the bytes have moved in, and the editor is made last from references already bound.
EditorOnRom::EditorOnRom(std::vector<std::uint8_t> bytes, EditorOptions options)
    : image(std::move(bytes)),
      romPath(folder.Write("rom.nes", image)),
      seams(options.presenter),
      files(options.files ? *options.files : seams.files),
      settings(options.store ? *options.store : seams.settings),
      editor(seams.NewEditor(files, settings))
{
}

void EditorOnRom::Start(const std::string& storedPath)
{
    // Stored first, because the form looks for its ROM path while loading.
    StorePath(settings, storedPath);
    editor.Form_Load();
}

}  // namespace harness
