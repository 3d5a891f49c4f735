// The words a screen reader is told when the editor shows another record or reveals the
// offset box, so that a step, a preset, Undo or an accepted path is not silent.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rom/rom_layout.h"

namespace editor {

// For example "Chapter 2, match 1 of 20: Slime 3, King Slime 250, Slime (King Slime) 0,
// Bakor 99". The place comes from the offset, so a record reached through a typed offset
// is named where it really lies; one on no table's record is named by its offset. When the
// load dropped unsaved changes to the record at `droppedAt`, it says so at the end:
// "...; unsaved changes to match 3 dropped".
std::string RecordAnnouncement(std::int32_t offset, const std::array<std::string, rom::kContenderCount>& names,
                               const std::array<std::string, rom::kContenderCount>& odds,
                               std::optional<std::int32_t> droppedAt = std::nullopt);

// How RecordAnnouncement begins: "Chapter 2, match 1 of 20", or "Record at offset 23EA4".
std::string RecordPlace(std::int32_t offset);

// RecordAnnouncement written over `text`, whose buffer is kept, from the record's `place`
// (RecordPlace of `offset`): a path check shows a record at every keystroke, mostly at the
// same offset, so its caller keeps the place from one record to the next.
void WriteRecordAnnouncement(std::string& text, const std::string& place, std::int32_t offset,
                             const std::array<std::string, rom::kContenderCount>& names,
                             const std::array<std::string, rom::kContenderCount>& odds,
                             std::optional<std::int32_t> droppedAt);

// Said when edits become pending, which the title's marker shows only to the eye.
std::string UnsavedChangesAnnouncement();

// For example "Offset box shown: 23EA4".
std::string OffsetRevealAnnouncement(const std::string& offsetText);

// After a save, which the title's marker going away shows only to the eye: "Saved Chapter 5
// match 1.", or "Saved the record at 23EA5." for one on no table's record.
std::string SavedAnnouncement(std::int32_t offset);

// Why a key of Next or Previous does nothing at a table's end: "Chapter 5, match 26 is the
// last." and "Chapter 2, match 1 is the first."
std::string TableEndAnnouncement(std::string_view table, std::int32_t number, bool last);

// Ctrl+Z in a text box with no typing of its own to undo.
std::string NothingToUndoAnnouncement();

// A preset on a rejected path: the chapter is in force, but there is no record to show.
// For example "Chapter 2: no record shown. DW4Hack.nes does not exist."
std::string NothingShownAnnouncement(std::string_view table, const std::string& pathRejection);

}  // namespace editor
