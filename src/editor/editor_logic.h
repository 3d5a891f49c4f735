// The editor's state and every operation on it, free of any window toolkit. A window
// forwards user input and events here and mirrors State() whenever it is told to.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "editor/editor_state.h"
#include "editor/failure_notice.h"
#include "picker/picker_flows.h"
#include "platform/beeper.h"
#include "platform/file_open_dialog.h"
#include "platform/file_system.h"
#include "platform/platform_error.h"
#include "platform/settings_store.h"

namespace editor {

// Where the ROM path is remembered between runs.
inline constexpr const char* kSettingsApplication = "VorlDW4";
inline constexpr const char* kSettingsSection = "Files";
inline constexpr const char* kSettingsKey = "Filename";
inline constexpr const char* kDefaultRomPath = "DW4Hack.nes";

class EditorLogic {
public:
    // `cmd` is the file-open dialog; `picker` shows the enemy picker.
    EditorLogic(platform::FileSystem& files, platform::SettingsStore& settings, platform::Beeper& beeper,
                platform::FileOpenDialog& cmd, picker::PickerFlows& picker);

    const EditorState& State() const { return state_; }

    // Called once after every operation or input that may have changed State(), when the
    // outermost of nested operations ends.
    void SetStateListener(std::function<void()> listener) { listener_ = std::move(listener); }

    // A ROM file named when the program was started: Form_Load sets the path text to it in
    // place of the remembered path, and everything else runs as at any start.
    void SetStartPath(std::string path) { startPath_ = std::move(path); }

    // Window events.
    void Form_Load();
    void Form_Unload();
    void cmdDefault_Click();
    void cmdDefault2_Click();
    void cmdNext_Click();
    void cmdPrev_Click();
    void cmdSave_Click();
    void cmdUndo_Click();
    void lblShow_Click();
    void txtFile_Change();
    // Replaces contender `Index` (0..3) by the monster the user confirms in the picker.
    void cmdMonster_Click(int Index);
    // Shows all 256 monster IDs with their names; changes nothing.
    void lblSecret_Click();
    // Browse for the ROM file: a confirmed path becomes the path text; a cancel or a
    // failure of the dialog changes nothing.
    void cmdOpen_Click();

    // What the user types. A new path text runs txtFile_Change inside the assignment;
    // the same text again is no change. Odds and offset texts start nothing.
    void SetPathText(const std::string& text);
    void SetOffsetText(const std::string& text);
    void SetOddsText(int Index, const std::string& text);

    // A contender replaced through the enemy picker: the caption first, then the ID.
    void SetContender(int Index, std::int32_t monsterId);

    // The procedures behind the events.
    void LoadRecord();
    void SaveRecord();
    void VerifyIt();

private:
    class ChangeScope;

    // The failure reaction of a load or save: the beep, and the notice beside the control
    // that the outermost operation in progress came from.
    void Fail(const FailureContext& context, const platform::PlatformError& error);
    // Tells screen readers `text` once, through the state's announcement.
    void Announce(std::string text);

    void ApplyPreset(std::int32_t chapter, std::int32_t tableOffset, FaceColour& ownFace, FaceColour& otherFace);
    void StepRecord(std::int32_t direction);
    void ApplyPrevNextRules();
    void RememberWhatIsPut();
    void SetEditingControlsEnabled(bool enabled);

    platform::FileSystem& files_;
    platform::SettingsStore& settings_;
    platform::Beeper& beeper_;
    platform::FileOpenDialog& cmd_;
    picker::PickerFlows& picker_;
    EditorState state_;
    std::function<void()> listener_;
    std::optional<std::string> startPath_;
    int changeDepth_ = 0;
    // What the last load or save put into the odds texts and contenders, against which
    // State().modified is judged.
    std::array<std::string, rom::kContenderCount> putOdds_{};
    std::array<std::int32_t, rom::kContenderCount> putMonsterIDs_{};
    NoticeAnchor anchor_ = NoticeAnchor::txtFile;
    // Whether the last check of the path text accepted it.
    bool pathAccepted_ = false;
};

}  // namespace editor
