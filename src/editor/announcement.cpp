#include "editor/announcement.h"

#include "platform/number_text.h"
#include "rom/match_tables.h"
#include "roster/monster_names.h"

namespace editor {
namespace {

// Appends the place of the record at `offset`: its table and number, or its offset.
void AppendPlace(std::string& text, std::int32_t offset)
{
    const std::optional<rom::TablePlace> place = rom::PlaceOf(offset);
    if (!place) {
        text += "Record at offset ";
        text += platform::HexText(static_cast<std::uint32_t>(offset));
        return;
    }
    text += place->table->name;
    text += ", match ";
    text += platform::DecimalText(place->number);
    text += " of ";
    text += platform::DecimalText(place->table->recordCount);
}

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
    const std::optional<rom::TablePlace> shown = heardAfter ? rom::PlaceOf(*heardAfter) : std::nullopt;
    if (!shown || dropped->table != shown->table) {
        text += dropped->table->name;
        text += ' ';
    }
    text += "match ";
    text += platform::DecimalText(dropped->number);
}

}  // namespace

// Built on every load, so on every keystroke that names an accepted file: one buffer,
// appended to in place, keeps it off the path check's cost.
std::string RecordAnnouncement(std::int32_t offset, const std::array<std::string, rom::kContenderCount>& names,
                               const std::array<std::string, rom::kContenderCount>& odds,
                               std::optional<std::int32_t> droppedAt)
{
    std::string text;
    text.reserve(160);
    AppendPlace(text, offset);
    text += ':';
    for (int k = 0; k < rom::kContenderCount; ++k) {
        text += k == 0 ? " " : ", ";
        if (names[k].empty()) {
            text += mdlVorl::kNoMonsterSpoken;
        } else {
            text += names[k];
        }
        text += ' ';
        text += odds[k];
    }
    if (droppedAt) {
        text += "; unsaved changes to ";
        AppendShortPlace(text, *droppedAt, offset);
        text += " dropped";
    }
    return text;
}

std::string UnsavedChangesAnnouncement() { return "Unsaved changes"; }

std::string OffsetRevealAnnouncement(const std::string& offsetText) { return "Offset box shown: " + offsetText; }

std::string SavedAnnouncement(std::int32_t offset)
{
    std::string text = "Saved ";
    AppendShortPlace(text, offset, std::nullopt);
    return text + '.';
}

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
    return text + pathRejection;
}

}  // namespace editor
