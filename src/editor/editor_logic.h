// The editor's state and every operation on it, free of any window toolkit. A window
// forwards user input and events here and mirrors State() whenever it is told to.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "editor/editor_state.h"
#include "editor/failure_notice.h"
#include "picker/picker_flows.h"
#include "platform/beeper.h"
#include "platform/file_open_dialog.h"
#include "platform/file_system.h"
#include "platform/open_file.h"
#include "platform/platform_error.h"
#include "platform/settings_store.h"
#include "rom/casino_record.h"
#include "rom/match_tables.h"

namespace editor {

// Where the ROM path is remembered between runs.
inline constexpr const char* kSettingsApplication = "VorlDW4";
inline constexpr const char* kSettingsSection = "Files";
inline constexpr const char* kSettingsKey = "Filename";
inline constexpr const char* kDefaultRomPath = "DW4Hack.nes";

// Where a path text comes from. A path chosen at once (at start-up, on the command line, in
// the file dialog or by a drop) that is rejected gets a notice saying why; a typed one is
// said once the typing pauses.
enum class PathSource { Typed, Chosen };

// How long the path box stays untouched before a rejected typed path is said: long enough
// that a user who stops to recall the next folder's name is not talked over after every
// character, short enough to come before the user tabs away to look for the reason.
inline constexpr std::chrono::milliseconds kTypingPause{1500};

class EditorLogic {
public:
    // `fileDialog` is the window's file-open dialog control (the design's `cmd`); `picker` shows the enemy picker.
    EditorLogic(platform::FileSystem& files, platform::SettingsStore& settings, platform::Beeper& beeper,
                platform::FileOpenDialog& fileDialog, picker::PickerFlows& picker);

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
    // The window became the active one again, for example after the user worked in another
    // program: where nothing is pending, the shown record is read again, and shown and
    // announced if the file now holds something else there.
    void Form_Activate();
    void cmdDefault_Click();
    void cmdDefault2_Click();
    void cmdNext_Click();
    void cmdPrev_Click();
    void cmdSave_Click();
    void cmdUndo_Click();
    void lblShow_Click();
    void txtFile_Change();
    // The user stopped typing in the path box kTypingPause ago: a rejected path's reason is
    // said once for each text, never at every key.
    void txtFile_TypingPaused();
    // Replaces contender `Index` (0..3) by the monster the user confirms in the picker.
    void cmdMonster_Click(int Index);
    // Shows all 256 monster IDs with their names; changes nothing.
    void lblSecret_Click();
    // Browse for the ROM file: a confirmed path becomes the path text; a cancel or a
    // failure of the dialog changes nothing.
    void cmdOpen_Click();
    // The keys of Previous and Next: a click where the button is enabled; where it is greyed,
    // which a click cannot reach, the reason nothing happens is said.
    void PreviousKey();
    void NextKey();
    // Ctrl+Z in a text box that has no typing of its own to undo, and so does nothing.
    void TypingUndoUnavailable();

    // What the user types (UTF-8, as the box shows it), or a path chosen otherwise (its
    // bytes). A new path text runs txtFile_Change inside the assignment; the same text again
    // is no change. Odds and offset texts start nothing.
    void SetPathText(const std::string& text, PathSource source = PathSource::Typed);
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

    // How a load takes a file that is not there or is empty: as nothing to read, quietly,
    // at start-up and in the path check; as a failure when the user asks for a record of a
    // file the path check accepted, which has since vanished or been emptied. A rejected
    // file is not read at all.
    enum class Absent { NothingToRead, Fails };

    // A record read from the file and where it lies.
    struct LoadedRecord {
        std::int32_t offset = 0;
        rom::CasinoRecord record;
    };

    // What a load found: a record, nothing to read, or a failure (the failure reaction has run).
    struct LoadResult {
        std::optional<LoadedRecord> loaded;
        bool failed = false;
    };

    // What the last load or save put into the window, and from where: the file and offset
    // the record came from, the offset text that named it, and the record the file held.
    struct ShownRecord {
        std::string path;
        std::string offsetText;
        std::int32_t offset = 0;
        rom::CasinoRecord inFile;
    };

    // The failure reaction of a load or save: the beep, and the notice beside the control
    // that the outermost operation in progress came from.
    void Fail(Attempt attempt, const platform::PlatformError& error);
    void FailWith(std::string noticeText);
    // A notice without the alert sound: a rejected path chosen whole, a foreign image.
    void Notify(std::string noticeText);
    // Tells screen readers `text` once, through the state's announcement.
    void Announce(std::string text);

    // The record at `offsetText` in the file at the path text, read through `file` where
    // the path check has it open already. Changes nothing of the state but the notice.
    LoadResult ReadRecordAt(const std::string& offsetText, Absent absent, platform::OpenFile* file = nullptr);
    // The offset the box shows, where a step by `delta` bytes from it would go below 0.
    std::optional<std::int32_t> OffsetBelowZeroAfter(std::int32_t delta) const;
    // LoadRecord's display steps and the rules for Previous and Next, for a record that
    // `offsetText` named.
    void ShowRecord(const LoadedRecord& loaded, const std::string& offsetText);
    // After a load the user asked for has failed: the offset text names the record still
    // shown again, so that no Save writes it where it was not read from.
    void KeepShownOffset();
    // What shown_ holds from now on: the record the file holds at `offset` of the path text.
    void RememberShown(const std::string& offsetText, std::int32_t offset, const rom::CasinoRecord& inFile);

    // The preset that shows the first record of `table`. `startUp`: the one start-up runs,
    // which sets the position even where its load fails, so that the state after start-up
    // is always the preset's.
    void ApplyPreset(rom::TableId table, FaceColour& ownFace, FaceColour& otherFace, bool startUp);
    void StepRecord(std::int32_t direction);
    // Says why a step in `direction` is greyed: the path's rejection, or the table's end.
    void AnnounceGreyedStep(std::int32_t direction);
    void ApplyPrevNextRules();
    // The notice of an accepted `file` that does not start with the game's iNES header.
    void NoticeForeignImage(const platform::OpenFile& file);
    void RememberWhatIsPut(std::int32_t offset);
    // The odds texts or contenders differ from what the last load or save put there.
    bool EditsPending() const;
    // EditsPending, compared afresh only where an odds text or contender was set since the
    // last comparison or the last record put there.
    bool EditsPendingNow() const { return editsTouched_ ? EditsPending() : state_.modified; }
    // The offset an offset text names; throws PlatformError for one that names none. The
    // path check reads at the same offset text keystroke after keystroke, so the last text
    // read is kept with its offset.
    std::int32_t OffsetOfText(const std::string& offsetText);
    // Tells screen readers the record now shown, at `offset`.
    void AnnounceRecord(std::int32_t offset, std::optional<std::int32_t> droppedAt);
    void SetEditingControlsEnabled(bool enabled);

    platform::FileSystem& files_;
    platform::SettingsStore& settings_;
    platform::Beeper& beeper_;
    platform::FileOpenDialog& fileDialog_;
    picker::PickerFlows& picker_;
    EditorState state_;
    std::function<void()> listener_;
    std::optional<std::string> startPath_;
    int changeDepth_ = 0;
    // What the last load or save put into the odds texts and contenders, against which
    // State().modified is judged.
    std::array<std::string, rom::kContenderCount> putOdds_{};
    std::array<std::int32_t, rom::kContenderCount> putMonsterIDs_{};
    // The offset of the record they belong to, once a load or save has put one there.
    std::optional<std::int32_t> putOffset_;
    // An odds text or contender was set since State().modified was last judged.
    bool editsTouched_ = false;
    // The offset text OffsetOfText read last, and its offset.
    std::optional<std::pair<std::string, std::int32_t>> readOffset_;
    // The place the last record announcement began with, and the offset it names.
    std::optional<std::pair<std::int32_t, std::string>> announcedPlace_;
    // Nothing before the first load that shows a record.
    std::optional<ShownRecord> shown_;
    NoticeAnchor anchor_ = NoticeAnchor::txtFile;
    // Whether the last check of the path text accepted it.
    bool pathAccepted_ = false;
    PathSource pathSource_ = PathSource::Typed;
    // The last path given whole (at start-up, in the dialog, by a drop) and the text the path
    // box shows for it, which typed again names that path.
    std::string wholePath_;
    std::string wholePathShown_;
    // The path text whose rejection a typing pause has said, so that it is said once.
    std::string saidRejectedPath_;
};

}  // namespace editor
