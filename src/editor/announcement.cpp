/*
 * Builds the sentences that tell the user what the editor shows or has just done: the record on
 * display, a save, the end of a table, an undo with nothing to do. Places come from rom::PlaceOf,
 * which turns an offset into a table and a match number; an offset it has no place for is spoken
 * as a hexadecimal number instead. RecordPlace gives the full form of a place and AppendShortPlace
 * the brief one. The functions keep no state, so the caller passes in whatever a sentence depends
 * on.
 */
#include "editor/announcement.h"

#include <array>
#include <cstring>
#include <string_view>

#include "platform/number_text.h"
#include "rom/match_tables.h"
#include "roster/monster_names.h"

namespace editor {
namespace {

// Appends the place of the record at `at` as heard just after the one at `heardAfter`:
// "match 3" within the same table, else with its table, or its offset.
void AppendShortPlace(std::string& text, std::int32_t at, std::optional<std::int32_t> heardAfter)
{
    const std::optional<rom::TablePlace> dropped = rom::PlaceOf(at);
    if (!dropped) {
        text += "the record at ";
        text += platform::HexText(static_cast<std::uint32_t>(at));
        return;
    }
    // Without an earlier place, or with one outside the tables, nothing heard so far tells the
    // listener which table is meant, so the table is named.
    const std::optional<rom::TablePlace> shown = heardAfter ? rom::PlaceOf(*heardAfter) : std::nullopt;
    if (!shown || dropped->table != shown->table) {
        text += dropped->table->name;
        text += ' ';
    }
    text += "match ";
    text += platform::DecimalText(dropped->number);
}

}  // namespace

std::string RecordPlace(std::int32_t offset)
{
    const std::optional<rom::TablePlace> place = rom::PlaceOf(offset);
    if (!place) return "Record at offset " + platform::HexText(static_cast<std::uint32_t>(offset));
    std::string text(place->table->name);
    text += ", match ";
    text += platform::DecimalText(place->number);
    text += " of ";
    text += platform::DecimalText(place->table->recordCount);
    return text;
}

// Replaces whatever `text` held and reuses its storage where that is large enough. `place`,
// `names` and `odds` must not refer to `text` itself, because the resize would change them before
// they are copied.
void WriteRecordAnnouncement(std::string& text, const std::string& place, std::int32_t offset,
                             const std::array<std::string, rom::kContenderCount>& names,
                             const std::array<std::string, rom::kContenderCount>& odds,
                             std::optional<std::int32_t> droppedAt)
{
    // Sized once and written in place: a keystroke in the path box writes it, and appending
    // each of its seventeen pieces cost a third of the path check's own work.
    std::array<std::string_view, rom::kContenderCount> spoken;
    // The one is for the colon after the place.
    std::size_t length = place.size() + 1;
    for (int k = 0; k < rom::kContenderCount; ++k) {
        spoken[k] = names[k].empty() ? mdlVorl::kNoMonsterSpoken : std::string_view(names[k]);
        // Counts the separator, the name, a space and the odds. A second contender with a
        // five-letter name and three-character odds adds 2 + 5 + 1 + 3 = 11.
        length += (k == 0 ? 1 : 2) + spoken[k].size() + 1 + odds[k].size();
    }
    text.resize(length);
    char* out = text.data();
    // Copies without a bounds check, so the length reckoned above must match the pieces put below
    // exactly. One character too few and the last copy runs past the end; one too many leaves a
    // stray character in the text.
    const auto put = [&out](std::string_view piece) {
        std::memcpy(out, piece.data(), piece.size());
        out += piece.size();
    };
    put(place);
    put(":");
    for (int k = 0; k < rom::kContenderCount; ++k) {
        put(k == 0 ? " " : ", ");
        put(spoken[k]);
        put(" ");
        put(odds[k]);
    }
    // Appended the ordinary way after the last put, since growing the string may move it and leave
    // `out` dangling. With matches 2 and 3 of one table it reads "; unsaved changes to match 3
    // dropped".
    if (droppedAt) {
        text += "; unsaved changes to ";
        AppendShortPlace(text, *droppedAt, offset);
        text += " dropped";
    }
}

std::string RecordAnnouncement(std::int32_t offset, const std::array<std::string, rom::kContenderCount>& names,
                               const std::array<std::string, rom::kContenderCount>& odds,
                               std::optional<std::int32_t> droppedAt)
{
    std::string text;
    WriteRecordAnnouncement(text, RecordPlace(offset), offset, names, odds, droppedAt);
    return text;
}

std::string UnsavedChangesAnnouncement() { return "Unsaved changes"; }

std::string OffsetRevealAnnouncement(const std::string& offsetText) { return "Offset box shown: " + offsetText; }

std::string SavedAnnouncement(std::int32_t offset)
{
    std::string text = "Saved ";
    // No place was heard just before, so the table is always named where the offset has one.
    AppendShortPlace(text, offset, std::nullopt);
    return text + '.';
}

// `number` and `last` are spoken as given; the caller decides which end of the table was reached.
std::string TableEndAnnouncement(std::string_view table, std::int32_t number, bool last)
{
    std::string text(table);
    text += ", match ";
    text += platform::DecimalText(number);
    text += last ? " is the last." : " is the first.";
    return text;
}

std::string NothingToUndoAnnouncement() { return "Nothing to undo in this box."; }

std::string NothingShownAnnouncement(std::string_view table, const std::string& pathRejection)
{
    std::string text(table);
    text += ": no record shown. ";
    // The rejection ends the sentence as it stands, so it brings its own punctuation.
    return text + pathRejection;
}

}  // namespace editor
