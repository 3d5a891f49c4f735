#include "editor/editor_logic.h"

#include <charconv>
#include <iterator>

#include "editor/announcement.h"
#include "platform/number_text.h"
#include "platform/platform_error.h"
#include "platform/printable_text.h"
#include "rom/casino_record.h"
#include "rom/ines_header.h"
#include "rom/match_tables.h"
#include "rom/record_texts.h"
#include "rom/rom_file.h"
#include "roster/monster_names.h"

namespace editor {
namespace {

// `text` becomes the decimal digits of `value`, in its own buffer: the path check shows four
// odds at every keystroke.
void AssignDecimal(std::string& text, std::uint8_t value)
{
    char digits[3];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), value);
    text.assign(digits, written.ptr);
}

}  // namespace

// Tells the listener once, when the outermost operation in progress ends. The outermost
// operation is the user's input: it takes the last input's notice away and names the
// control a failure of its own would be shown beside.
class EditorLogic::ChangeScope {
public:
    explicit ChangeScope(EditorLogic& logic, NoticeAnchor anchor = NoticeAnchor::txtFile) : logic_(logic)
    {
        if (logic_.changeDepth_++ > 0) return;
        logic_.anchor_ = anchor;
        logic_.state_.notice.text.clear();
    }
    ~ChangeScope()
    {
        if (--logic_.changeDepth_ > 0) return;
        EditorState& state = logic_.state_;
        const bool wasModified = state.modified;
        state.modified = logic_.EditsPendingNow();
        logic_.editsTouched_ = false;
        if (state.modified && !wasModified) logic_.Announce(UnsavedChangesAnnouncement());
        if (logic_.listener_) logic_.listener_();
    }
    ChangeScope(const ChangeScope&) = delete;
    ChangeScope& operator=(const ChangeScope&) = delete;

private:
    EditorLogic& logic_;
};

EditorLogic::EditorLogic(platform::FileSystem& files, platform::SettingsStore& settings, platform::Beeper& beeper,
                         platform::FileOpenDialog& fileDialog, picker::PickerFlows& picker)
    : files_(files), settings_(settings), beeper_(beeper), fileDialog_(fileDialog), picker_(picker)
{
}

void EditorLogic::Form_Load()
{
    ChangeScope scope(*this);
    mdlVorl::InitMonsterNames();
    SetPathText(
        startPath_ ? *startPath_ : settings_.Get(kSettingsApplication, kSettingsSection, kSettingsKey, kDefaultRomPath),
        PathSource::Chosen);
    pathSource_ = PathSource::Chosen;
    VerifyIt();
    ApplyPreset(rom::TableId::Chapter5, state_.cmdDefaultFace, state_.cmdDefault2Face, true);
}

void EditorLogic::Form_Unload()
{
    // An accepted path is remembered as the absolute path of the file it named, so that a
    // start from another folder opens that file again; the program never changes its working
    // folder, so the path means now what it meant when it was accepted. A rejected text is
    // kept as typed.
    std::string remembered = state_.txtFile;
    if (pathAccepted_) {
        try {
            remembered = files_.AbsolutePath(state_.txtFile);
        } catch (const platform::PlatformError&) {
            // The working folder is gone: the text as typed is all there is to keep.
        }
    }
    settings_.Save(kSettingsApplication, kSettingsSection, kSettingsKey, remembered);
}

void EditorLogic::cmdDefault_Click()
{
    ChangeScope scope(*this, NoticeAnchor::cmdDefault);
    ApplyPreset(rom::TableId::Chapter5, state_.cmdDefaultFace, state_.cmdDefault2Face, false);
}

void EditorLogic::cmdDefault2_Click()
{
    ChangeScope scope(*this, NoticeAnchor::cmdDefault2);
    ApplyPreset(rom::TableId::Chapter2, state_.cmdDefault2Face, state_.cmdDefaultFace, false);
}

void EditorLogic::ApplyPreset(rom::TableId table, FaceColour& ownFace, FaceColour& otherFace, bool startUp)
{
    ChangeScope scope(*this);
    const rom::TableLayout& layout = rom::LayoutOf(table);
    const std::string offsetText = platform::HexText(static_cast<std::uint32_t>(layout.firstOffset));
    // A rejected file is not read: the preset only moves the position.
    const LoadResult result =
        pathAccepted_ ? ReadRecordAt(offsetText, startUp ? Absent::NothingToRead : Absent::Fails) : LoadResult{};
    if (result.failed && !startUp) return KeepShownOffset();
    state_.txtOffset = offsetText;
    otherFace = FaceColour::ButtonFace;
    ownFace = FaceColour::Highlight3D;
    state_.RecordNo = 0;
    state_.Chapter = layout.chapter;
    if (result.loaded) {
        ShowRecord(*result.loaded, offsetText);
    } else if (!startUp && !state_.pathRejection.empty()) {
        Announce(NothingShownAnnouncement(layout.name, state_.pathRejection));
    }
}

void EditorLogic::cmdNext_Click()
{
    ChangeScope scope(*this, NoticeAnchor::cmdNext);
    StepRecord(+1);
}

void EditorLogic::cmdPrev_Click()
{
    ChangeScope scope(*this, NoticeAnchor::cmdPrev);
    StepRecord(-1);
}

void EditorLogic::PreviousKey()
{
    if (state_.cmdPrevEnabled) return cmdPrev_Click();
    AnnounceGreyedStep(-1);
}

void EditorLogic::NextKey()
{
    if (state_.cmdNextEnabled) return cmdNext_Click();
    AnnounceGreyedStep(+1);
}

void EditorLogic::AnnounceGreyedStep(std::int32_t direction)
{
    ChangeScope scope(*this);
    if (!state_.pathRejection.empty()) return Announce(state_.pathRejection);
    // Greyed by the rules for Previous and Next: Previous at the first record of the chapter
    // in force; Next at Chapter 2's last record, or at Chapter 5's whatever the chapter.
    const rom::TableLayout& chapter2 = rom::LayoutOf(rom::TableId::Chapter2);
    const bool inChapter2 = state_.Chapter == chapter2.chapter;
    const bool atChapter2End = inChapter2 && state_.RecordNo == chapter2.recordCount - 1;
    const rom::TableLayout& table =
        (direction < 0 ? inChapter2 : atChapter2End) ? chapter2 : rom::LayoutOf(rom::TableId::Chapter5);
    Announce(TableEndAnnouncement(table.name, state_.RecordNo + 1, direction > 0));
}

void EditorLogic::TypingUndoUnavailable()
{
    ChangeScope scope(*this);
    Announce(NothingToUndoAnnouncement());
}

void EditorLogic::StepRecord(std::int32_t direction)
{
    if (!pathAccepted_) return;
    ChangeScope scope(*this);
    const std::int32_t delta = direction * rom::kRecordSize;
    // Named by the offset the box shows, not by the out-of-range text a step below 0 makes.
    if (const std::optional<std::int32_t> from = OffsetBelowZeroAfter(delta)) {
        FailWith(NoRecordBeforeText(*from));
        return KeepShownOffset();
    }
    const std::string offsetText = rom::StepOffsetText(state_.txtOffset, delta);
    const LoadResult result = ReadRecordAt(offsetText, Absent::Fails);
    if (result.failed) return KeepShownOffset();
    state_.txtOffset = offsetText;
    state_.RecordNo += direction;
    if (result.loaded) ShowRecord(*result.loaded, offsetText);
}

void EditorLogic::cmdSave_Click() { SaveRecord(); }

void EditorLogic::cmdUndo_Click()
{
    if (!pathAccepted_) return;
    ChangeScope scope(*this, NoticeAnchor::cmdUndo);
    const LoadResult result = ReadRecordAt(state_.txtOffset, Absent::Fails);
    if (result.failed) return KeepShownOffset();
    if (result.loaded) ShowRecord(*result.loaded, state_.txtOffset);
}

void EditorLogic::Form_Activate()
{
    // Pending edits stay: the guard at Save tells of a change in the file beneath them.
    if (!shown_ || state_.modified || !state_.cmdSaveEnabled || shown_->path != state_.txtFile) return;
    std::optional<rom::CasinoRecord> inFile;
    try {
        // A file cut shorter than a ROM meanwhile is not read, as no load or save reads it.
        std::optional<platform::OpenFile> file =
            platform::OpenFile::OpenExisting(files_, shown_->path, platform::FileAccess::ReadOnly);
        if (file && rom::IsLongEnoughForRom(file->Length())) inFile = rom::ReadRecordAt(*file, shown_->offset);
    } catch (const platform::PlatformError&) {
        // Nobody asked for this read; the next load or save the user asks for tells why.
        return;
    }
    if (!inFile || *inFile == shown_->inFile) return;
    ChangeScope scope(*this);
    const ShownRecord was = *shown_;
    ShowRecord(LoadedRecord{was.offset, *inFile}, was.offsetText);
}

void EditorLogic::lblShow_Click()
{
    ChangeScope scope(*this);
    state_.lblShowVisible = false;
    state_.lblOffsetVisible = true;
    state_.txtOffsetVisible = true;
    Announce(OffsetRevealAnnouncement(state_.txtOffset));
}

void EditorLogic::txtFile_Change() { VerifyIt(); }

void EditorLogic::cmdMonster_Click(int Index)
{
    const std::optional<std::int32_t> chosen = picker_.PickMonster(state_.MonsterID.at(Index));
    if (chosen) SetContender(Index, *chosen);
}

void EditorLogic::lblSecret_Click() { picker_.ShowIdListing(); }

void EditorLogic::cmdOpen_Click()
{
    try {
        const std::optional<std::string> path = fileDialog_.Show();
        if (!path) return;
        SetPathText(*path, PathSource::Chosen);
    } catch (const platform::PlatformError&) {
        // Ends silently; the path check that the assignment starts handles its own failures.
    }
}

void EditorLogic::SetPathText(const std::string& text, PathSource source)
{
    // A path given whole keeps its bytes. The box shows a byte that is not UTF-8 as U+FFFD, so
    // a typed text that is again what the box showed for it names that path; any other typed
    // text names what it says, never a file of a similar name.
    if (source == PathSource::Chosen && text != wholePath_) {
        wholePath_ = text;
        wholePathShown_ = platform::ShownText(text);
    }
    const std::string& path = source == PathSource::Typed && text == wholePathShown_ ? wholePath_ : text;
    if (path == state_.txtFile) return;
    ChangeScope scope(*this);
    state_.txtFile = path;
    pathSource_ = source;
    txtFile_Change();
}

void EditorLogic::txtFile_TypingPaused()
{
    if (state_.pathRejection.empty() || saidRejectedPath_ == state_.txtFile) return;
    ChangeScope scope(*this);
    saidRejectedPath_ = state_.txtFile;
    Announce(state_.pathRejection);
}

void EditorLogic::SetOffsetText(const std::string& text)
{
    ChangeScope scope(*this);
    state_.txtOffset = text;
}

void EditorLogic::SetOddsText(int Index, const std::string& text)
{
    ChangeScope scope(*this);
    state_.txtOdds.at(Index) = text;
    editsTouched_ = true;
}

void EditorLogic::SetContender(int Index, std::int32_t monsterId)
{
    ChangeScope scope(*this);
    state_.cmdMonsterCaption.at(Index) = mdlVorl::MonsterName.at(monsterId);
    state_.MonsterID.at(Index) = monsterId;
    editsTouched_ = true;
}

void EditorLogic::LoadRecord()
{
    if (!pathAccepted_) return;
    ChangeScope scope(*this);
    const LoadResult result = ReadRecordAt(state_.txtOffset, Absent::NothingToRead);
    if (result.loaded) ShowRecord(*result.loaded, state_.txtOffset);
}

std::optional<std::int32_t> EditorLogic::OffsetBelowZeroAfter(std::int32_t delta) const
{
    try {
        const std::int32_t from = rom::ReadOffsetText(state_.txtOffset);
        if (static_cast<std::int64_t>(from) + delta < 0) return from;
    } catch (const platform::PlatformError&) {
        // An offset too large to read fails as such in the load that follows.
    }
    return std::nullopt;
}

EditorLogic::LoadResult EditorLogic::ReadRecordAt(const std::string& offsetText, Absent absent,
                                                  platform::OpenFile* file)
{
    try {
        const std::int32_t offset = OffsetOfText(offsetText);
        std::optional<platform::OpenFile> opened;
        if (!file) {
            opened = platform::OpenFile::OpenExisting(files_, state_.txtFile, platform::FileAccess::ReadOnly);
            const bool quiet = absent == Absent::NothingToRead;
            if (!opened && quiet) return {};
            if (!opened) throw platform::PlatformError(platform::FailureReason::NotFound, "no file at the path");
            // Otherwise an empty file fails as one the record runs past the end of.
            if (opened->Length() == 0 && quiet) return {};
            file = &*opened;
        }
        // A file taken for a ROM may have been cut short since.
        rom::RequireLongEnoughForRom(*file);
        const LoadedRecord loaded{offset, rom::ReadRecordAt(*file, offset)};
        file->Close();
        return {loaded, false};
    } catch (const platform::PlatformError& error) {
        Fail(Attempt::Load, error);
        return {std::nullopt, true};
    }
}

void EditorLogic::ShowRecord(const LoadedRecord& loaded, const std::string& offsetText)
{
    const rom::CasinoRecord& record = loaded.record;
    const std::optional<std::int32_t> droppedAt = EditsPendingNow() ? putOffset_ : std::nullopt;
    for (int k = 0; k < rom::kContenderCount; ++k) {
        state_.cmdMonsterCaption[k] = mdlVorl::MonsterName[record.monsterIds[k]];
        state_.MonsterID[k] = record.monsterIds[k];
        AssignDecimal(state_.txtOdds[k], record.odds[k]);
    }
    RememberWhatIsPut(loaded.offset);
    RememberShown(offsetText, loaded.offset, record);
    ApplyPrevNextRules();
    AnnounceRecord(loaded.offset, droppedAt);
}

void EditorLogic::AnnounceRecord(std::int32_t offset, std::optional<std::int32_t> droppedAt)
{
    if (!announcedPlace_ || announcedPlace_->first != offset) announcedPlace_.emplace(offset, RecordPlace(offset));
    WriteRecordAnnouncement(state_.announcement.text, announcedPlace_->second, offset, state_.cmdMonsterCaption,
                            state_.txtOdds, droppedAt);
    ++state_.announcement.serial;
}

std::int32_t EditorLogic::OffsetOfText(const std::string& offsetText)
{
    if (!readOffset_ || readOffset_->first != offsetText) {
        const std::int32_t offset = rom::ReadOffsetText(offsetText);
        readOffset_.emplace(offsetText, offset);
    }
    return readOffset_->second;
}

void EditorLogic::RememberShown(const std::string& offsetText, std::int32_t offset, const rom::CasinoRecord& inFile)
{
    // Assigned in place: the texts keep their buffers from one path check to the next.
    if (!shown_) shown_ = ShownRecord{};
    shown_->path = state_.txtFile;
    shown_->offsetText = offsetText;
    shown_->offset = offset;
    shown_->inFile = inFile;
}

void EditorLogic::KeepShownOffset()
{
    if (shown_) state_.txtOffset = shown_->offsetText;
}

void EditorLogic::RememberWhatIsPut(std::int32_t offset)
{
    putOdds_ = state_.txtOdds;
    putMonsterIDs_ = state_.MonsterID;
    putOffset_ = offset;
    // What is shown is now what was put there.
    state_.modified = false;
    editsTouched_ = false;
}

bool EditorLogic::EditsPending() const { return state_.txtOdds != putOdds_ || state_.MonsterID != putMonsterIDs_; }

void EditorLogic::ApplyPrevNextRules()
{
    state_.cmdPrevEnabled = true;
    state_.cmdNextEnabled = true;
    // The rules test equality with each table's last record, and the Chapter 5 rule holds
    // whatever the chapter: a step past either end keeps Next enabled.
    const rom::TableLayout& chapter2 = rom::LayoutOf(rom::TableId::Chapter2);
    const rom::TableLayout& chapter5 = rom::LayoutOf(rom::TableId::Chapter5);
    if (state_.RecordNo == 0) state_.cmdPrevEnabled = false;
    if (state_.RecordNo == chapter2.recordCount - 1 && state_.Chapter == chapter2.chapter) {
        state_.cmdNextEnabled = false;
    }
    if (state_.RecordNo == chapter5.recordCount - 1) state_.cmdNextEnabled = false;
}

void EditorLogic::SaveRecord()
{
    ChangeScope scope(*this, NoticeAnchor::cmdSave);
    try {
        const std::int32_t offset = OffsetOfText(state_.txtOffset);
        // The whole record is prepared before anything is written, so one bad odds
        // text leaves all eight bytes in the file as they were.
        const rom::CasinoRecord record = rom::RecordFromTexts(state_.MonsterID, state_.txtOdds);
        // The record shown was read here: the save must not silently replace what another
        // program wrote there since.
        const bool overShown = shown_ && shown_->path == state_.txtFile && shown_->offset == offset;
        const rom::SaveOutcome outcome = rom::SaveRecordInPlace(
            files_, state_.txtFile, offset, record, overShown ? std::optional(shown_->inFile) : std::nullopt);
        if (!outcome.written) {
            // The user has been told of this version; a second Save overwrites it.
            shown_->inFile = outcome.before;
            FailWith(ChangedSinceShownText(state_.txtFile));
            return;
        }
        RememberWhatIsPut(offset);
        RememberShown(state_.txtOffset, offset, record);
        Announce(SavedAnnouncement(offset));
    } catch (const platform::PlatformError& error) {
        Fail(Attempt::Save, error);
    }
}

void EditorLogic::Announce(std::string text)
{
    state_.announcement.text = std::move(text);
    ++state_.announcement.serial;
}

void EditorLogic::Fail(Attempt attempt, const platform::PlatformError& error)
{
    FailWith(NoticeText(attempt, state_.txtFile, error));
}

void EditorLogic::FailWith(std::string noticeText)
{
    beeper_.Beep();
    Notify(std::move(noticeText));
}

void EditorLogic::Notify(std::string noticeText)
{
    // Every input clears the notice: the same words again come from the same input, as from
    // the path check that start-up runs twice, and are one notice.
    if (state_.notice.text == noticeText) return;
    state_.notice.text = std::move(noticeText);
    state_.notice.anchor = anchor_;
    ++state_.notice.serial;
}

void EditorLogic::VerifyIt()
{
    ChangeScope scope(*this);
    // The length comes from the file the record is then read through: one lookup of the
    // path per keystroke, and the record shown is from the file that was measured.
    std::optional<platform::OpenFile> file;
    try {
        file = platform::OpenFile::OpenExisting(files_, state_.txtFile, platform::FileAccess::ReadOnly);
        state_.pathRejection = PathRejectionText(state_.txtFile, file ? std::optional(file->Length()) : std::nullopt);
    } catch (const platform::PlatformError& error) {
        // A file that is there but cannot be read (mode 000, held by another program) is
        // rejected with its reason, as a missing one is.
        state_.pathRejection = PathRejectionText(state_.txtFile, error);
    }
    pathAccepted_ = state_.pathRejection.empty();
    if (!pathAccepted_) {
        // Said at once for a path chosen whole; a typed one waits for the typing to pause.
        if (pathSource_ == PathSource::Chosen) {
            Notify(state_.pathRejection);
            saidRejectedPath_ = state_.txtFile;
        }
        SetEditingControlsEnabled(false);
        state_.lblShowVisible = true;
        state_.txtOffsetVisible = false;
        state_.lblOffsetVisible = false;
        return;
    }
    SetEditingControlsEnabled(true);
    NoticeForeignImage(*file);
    const LoadResult result = ReadRecordAt(state_.txtOffset, Absent::NothingToRead, &*file);
    if (result.loaded) ShowRecord(*result.loaded, state_.txtOffset);
}

void EditorLogic::NoticeForeignImage(const platform::OpenFile& file)
{
    std::string mismatch;
    try {
        mismatch = rom::HeaderMismatch(file);
    } catch (const platform::PlatformError&) {
        // The record's read through the same file says why it cannot be read.
        return;
    }
    if (!mismatch.empty()) Notify(ForeignImageText(state_.txtFile, mismatch));
}

void EditorLogic::SetEditingControlsEnabled(bool enabled)
{
    for (int k = 0; k < rom::kContenderCount; ++k) {
        state_.cmdMonsterEnabled[k] = enabled;
        state_.txtOddsEnabled[k] = enabled;
    }
    state_.cmdPrevEnabled = enabled;
    state_.cmdNextEnabled = enabled;
    state_.cmdSaveEnabled = enabled;
    state_.cmdUndoEnabled = enabled;
    state_.lblShowEnabled = enabled;
}

}  // namespace editor
