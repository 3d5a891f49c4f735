#include "editor/announcement.h"

#include "platform/number_text.h"

namespace editor {
namespace {

struct Table {
    const char* name;
    std::int32_t start;
    std::int32_t count;
};
constexpr Table kTables[] = {{"Chapter 5", rom::kChapter5TableOffset, rom::kChapter5RecordCount},
                             {"Chapter 2", rom::kChapter2TableOffset, rom::kChapter2RecordCount}};

// The table whose record lies at `offset`, and the record's number in it from 1.
struct Place {
    const Table* table = nullptr;
    std::int32_t number = 0;
};

Place PlaceOf(std::int32_t offset)
{
    for (const Table& table : kTables) {
        const std::int32_t distance = offset - table.start;
        if (distance >= 0 && distance % rom::kRecordSize == 0 && distance / rom::kRecordSize < table.count) {
            return {&table, distance / rom::kRecordSize + 1};
        }
    }
    return {};
}

// Appends the place of the record at `offset`: its table and number, or its offset.
void AppendPlace(std::string& text, std::int32_t offset)
{
    const Place place = PlaceOf(offset);
    if (!place.table) {
        text += "Record at offset ";
        text += platform::HexText(static_cast<std::uint32_t>(offset));
        return;
    }
    text += place.table->name;
    text += ", match ";
    text += platform::DecimalText(place.number);
    text += " of ";
    text += platform::DecimalText(place.table->count);
}

// Appends the place of the dropped record as heard just after the new one's: "match 3"
// within the same table, else with its table or its offset.
void AppendDroppedPlace(std::string& text, std::int32_t droppedAt, std::int32_t offset)
{
    const Place dropped = PlaceOf(droppedAt);
    if (!dropped.table) {
        text += "the record at ";
        text += platform::HexText(static_cast<std::uint32_t>(droppedAt));
        return;
    }
    if (dropped.table != PlaceOf(offset).table) {
        text += dropped.table->name;
        text += ' ';
    }
    text += "match ";
    text += platform::DecimalText(dropped.number);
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
            text += "no monster";
        } else {
            text += names[k];
        }
        text += ' ';
        text += odds[k];
    }
    if (droppedAt) {
        text += "; unsaved changes to ";
        AppendDroppedPlace(text, *droppedAt, offset);
        text += " dropped";
    }
    return text;
}

std::string UnsavedChangesAnnouncement() { return "Unsaved changes"; }

std::string OffsetRevealAnnouncement(const std::string& offsetText) { return "Offset box shown: " + offsetText; }

}  // namespace editor
