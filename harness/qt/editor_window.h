// The editor window on a synthetic ROM image in a folder of its own, with stand-ins for
// the file-open dialog and for the user of the enemy picker.
#pragma once

#include <QTest>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/editor_logic.h"
#include "editor/qt/frm_vorl.h"
#include "editor/qt/text_box.h"
#include "harness/fake_services.h"
#include "harness/temp_folder.h"
#include "picker/picker_logic.h"
#include "picker/picker_presenter.h"
#include "platform/file_open_dialog.h"
#include "platform/native_file_system.h"
#include "platform/platform_error.h"
#include "rom/rom_layout.h"
#include "sample_rom.h"

namespace window_test {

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

// Notes what the picker lists, selects the scripted entry and confirms, or cancels.
class ScriptedPicker final : public picker::PickerPresenter {
public:
    std::optional<std::string> select;
    bool confirm = true;
    int shows = 0;
    std::vector<std::string> entries;
    std::string listName;

    void ShowModal(picker::PickerLogic& picker) override
    {
        ++shows;
        listName = picker.listName;
        entries.clear();
        for (std::int32_t p = 0; p < picker.list.ListCount(); ++p) entries.push_back(picker.list.List(p));
        if (select) {
            for (std::int32_t p = 0; p < picker.list.ListCount(); ++p)
                if (picker.list.List(p) == *select) picker.list.SetListIndex(p);
        }
        confirm ? picker.cmdOK_Click() : picker.cmdCancel_Click();
    }
};

enum class StartPath { SampleRom, NoFile };

// The sample image as "rom.nes"; the stored path names it, or a file that is not there.
// A start path stands for a file named on the command line.
class EditorWindow {
public:
    explicit EditorWindow(StartPath start = StartPath::SampleRom, platform::SettingsStore* store = nullptr,
                          const std::optional<std::string>& startPath = std::nullopt)
        : image(sample_rom::MakeSampleRom()),
          romPath(folder.Write("rom.nes", image)),
          missingPath(folder.PathOf("missing.nes")),
          settings(store ? *store : fakeSettings)
    {
        settings.Save(editor::kSettingsApplication, editor::kSettingsSection, editor::kSettingsKey,
                      start == StartPath::SampleRom ? romPath : missingPath);
        auto dialogStandIn = std::make_unique<ScriptedFileDialog>();
        auto pickerStandIn = std::make_unique<ScriptedPicker>();
        dialog = dialogStandIn.get();
        picker = pickerStandIn.get();
        if (startPath) logic.SetStartPath(*startPath);
        window = std::make_unique<editor::frmVorl>(logic, std::move(dialogStandIn), std::move(pickerStandIn));
    }

    QWidget* operator[](editor::Control which) const { return window->control(which); }
    QPushButton* Button(editor::Control which) const { return qobject_cast<QPushButton*>(window->control(which)); }
    editor::TextBox* Box(editor::Control which) const { return qobject_cast<editor::TextBox*>(window->control(which)); }
    const editor::EditorState& State() const { return logic.State(); }

    // The record bytes at a file offset of the image as written.
    std::uint8_t ByteAt(std::int32_t offset) const { return image.at(static_cast<std::size_t>(offset)); }

    bool ShowAndActivate() const
    {
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }

    harness::TempFolder folder;
    std::vector<std::uint8_t> image;
    std::string romPath;
    std::string missingPath;
    harness::FakeSettingsStore fakeSettings;
    platform::SettingsStore& settings;
    platform::NativeFileSystem files;
    harness::CountingBeeper beeper;
    editor::EditorLogic logic{files, settings, beeper};
    ScriptedFileDialog* dialog = nullptr;
    ScriptedPicker* picker = nullptr;
    std::unique_ptr<editor::frmVorl> window;
};

}  // namespace window_test
