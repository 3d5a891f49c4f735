// Puts a failed load or save into the words of the notice the window shows: what did not
// happen and why, naming the file, the odds box or the record as the user knows them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform_error.h"

namespace editor {

enum class Attempt { Load, Save };

// The notice of a load or save of the file at `pathText` that failed with `error`, for
// example "Not loaded: DW4Hack.nes cannot be read: permission denied." Worded from the
// error's reason and what it says failed.
std::string NoticeText(Attempt attempt, std::string_view pathText, const platform::PlatformError& error);

// The notice of a step from the record at `offset` to one before the file's start.
std::string NoRecordBeforeText(std::int32_t offset);

// The notice of an accepted file whose first bytes are not the game's iNES header, which
// rom::HeaderMismatch put as `headerMismatch`: the user may go on, warned.
std::string ForeignImageText(std::string_view pathText, std::string_view headerMismatch);

// The notice of a Save that found the shown match changed in the file at `pathText` since
// it was loaded, and so wrote nothing.
std::string ChangedSinceShownText(std::string_view pathText);

// Why the path text is not taken for a ROM file, for example "DW4Hack.nes does not exist."
// or "DW4Hack.nes is too short for a Dragon Warrior 4 ROM: 524,287 bytes, at least
// 524,288."; `length` is the file's, none when nothing is there. Empty when it is taken.
std::string PathRejectionText(std::string_view pathText, std::optional<std::int64_t> length);
// The same when the file's length could not be had.
std::string PathRejectionText(std::string_view pathText, const platform::PlatformError& error);

}  // namespace editor
