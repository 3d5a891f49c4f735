#include "editor/failure_notice.h"

#include "platform/number_text.h"
#include "platform/printable_text.h"
#include "rom/rom_file.h"
#include "rom/rom_layout.h"

namespace editor {
namespace {

using platform::FailureReason;

// The separators that end a folder's name in a path text.
#ifdef _WIN32
constexpr std::string_view kSeparators = "/\\:";
#else
constexpr std::string_view kSeparators = "/";
#endif

// The file's own name, as the user knows it from the folder; the whole text when it ends
// in a separator. Found by hand, not through std::filesystem::path: a rejected path is put
// into words at every key typed, and the path object cost as much as the check's system call.
std::string FileName(std::string_view pathText)
{
    const std::size_t separator = pathText.find_last_of(kSeparators);
    const std::string_view name = separator == std::string_view::npos ? pathText : pathText.substr(separator + 1);
    // Escaped where it holds characters a reader could not see or tell apart.
    return platform::PrintableText(name.empty() ? pathText : name);
}

// " is too short for a Dragon Warrior 4 ROM: 524,287 bytes, at least 524,288.", after a file's name.
std::string TooShort(std::int64_t length)
{
    static const std::string kAtLeast =
        " bytes, at least " + platform::GroupedDecimalText(rom::kMinimumRomLength) + ".";
    return " is too short for a Dragon Warrior 4 ROM: " + platform::GroupedDecimalText(length) + kAtLeast;
}

std::string Why(Attempt attempt, std::string_view pathText, const platform::PlatformError& error)
{
    // Read aloud as well as seen: what cannot be done, then why, in plain words.
    const std::string name = FileName(pathText);
    const std::string cannot = name + (attempt == Attempt::Save ? " cannot be written: " : " cannot be read: ");
    switch (error.Reason()) {
    case FailureReason::NotFound: return name + " no longer exists.";
    case FailureReason::NoPermission:
        return cannot + (attempt == Attempt::Save ? "it is read-only." : "permission denied.");
    case FailureReason::InUse: return cannot + "another program is using it.";
    case FailureReason::BeingChanged: return name + " is being changed by another program.";
    case FailureReason::NotRegularFile: {
        constexpr const char* kKinds[] = {"a folder", "a FIFO (a named pipe)", "a device", "a socket"};
        const std::optional<platform::FileKind> kind = error.Kind();
        return cannot + "it is " + (kind ? kKinds[static_cast<int>(*kind)] : "a folder or a device") + ".";
    }
    case FailureReason::OutsideFile: {
        if (!error.Offset() && error.FileLength()) return name + TooShort(*error.FileLength());
        if (!error.Offset()) break;
        const std::string record = "the record at " + platform::HexText(static_cast<std::uint32_t>(*error.Offset()));
        if (!error.FileLength()) return record + " lies outside the file.";
        return record + " runs past the end of the file (" + platform::GroupedDecimalText(*error.FileLength()) +
               " bytes).";
    }
    case FailureReason::BadPath: return "the path cannot be used: " + std::string(error.what()) + ".";
    case FailureReason::BadOffset:
        return "the offset " + platform::PrintableText(error.OffsetText()) + " is too large: the largest is 7FFFFFFF.";
    case FailureReason::BadOdds:
        if (!error.OddsBox()) break;
        return "odds " + std::to_string(*error.OddsBox() + 1) + " must be a whole number from 0 to 255.";
    case FailureReason::BadNumber:
    case FailureReason::InputOutput: break;
    }
    // Whatever the reason cannot name is told in the error's own words.
    return cannot + error.what() + ".";
}

}  // namespace

std::string NoticeText(Attempt attempt, std::string_view pathText, const platform::PlatformError& error)
{
    return (attempt == Attempt::Save ? "Not saved: " : "Not loaded: ") + Why(attempt, pathText, error);
}

std::string NoRecordBeforeText(std::int32_t offset)
{
    return "Not loaded: there is no record before offset " + platform::HexText(static_cast<std::uint32_t>(offset)) +
           ".";
}

std::string ForeignImageText(std::string_view pathText, std::string_view headerMismatch)
{
    return FileName(pathText) + " does not look like a Dragon Warrior 4 ROM with its header: it " +
           std::string(headerMismatch) + ". A save may write where the game does not read.";
}

std::string ChangedSinceShownText(std::string_view pathText)
{
    return "Not saved: this match was changed in " + FileName(pathText) +
           " since it was shown. Save again to overwrite it, or Undo to see the file's version.";
}

std::string PathRejectionText(std::string_view pathText, std::optional<std::int64_t> length)
{
    if (length && rom::IsLongEnoughForRom(*length)) return {};
    if (pathText.empty()) return "No ROM file is named.";
    std::string text = FileName(pathText);
    if (!length) return text.append(" does not exist.");
    return text.append(TooShort(*length));
}

std::string PathRejectionText(std::string_view pathText, const platform::PlatformError& error)
{
    switch (error.Reason()) {
    case FailureReason::NotFound: return PathRejectionText(pathText, std::nullopt);
    case FailureReason::BadPath: return "The path cannot be used: " + std::string(error.what()) + ".";
    default: return Why(Attempt::Load, pathText, error);
    }
}

}  // namespace editor
