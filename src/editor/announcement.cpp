#include "editor/announcement.h"

#include "platform/number_text.h"

namespace editor {
namespace {

// Appends the place of the record at `offset`: its table and number, or its offset.
void AppendPlace(std::string& text, std::int32_t offset)
{
    struct Table {
        const char* name;
        std::int32_t start;
        std::int32_t count;
    };
    constexpr Table kTables[] = {{"Chapter 5", rom::kChapter5TableOffset, rom::kChapter5RecordCount},
                                 {"Chapter 2", rom::kChapter2TableOffset, rom::kChapter2RecordCount}};
    for (const Table& table : kTables) {
        const std::int32_t distance = offset - table.start;
        if (distance >= 0 && distance % rom::kRecordSize == 0 && distance / rom::kRecordSize < table.count) {
            text += table.name;
            text += ", match ";
            text += platform::DecimalText(distance / rom::kRecordSize + 1);
            text += " of ";
            text += platform::DecimalText(table.count);
            return;
        }
    }
    text += "Record at offset ";
    text += platform::HexText(static_cast<std::uint32_t>(offset));
}

}  // namespace

// Built on every load, so on every keystroke that names an accepted file: one buffer,
// appended to in place, keeps it off the path check's cost.
std::string RecordAnnouncement(std::int32_t offset, const std::array<std::string, rom::kContenderCount>& names,
                               const std::array<std::string, rom::kContenderCount>& odds)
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
    return text;
}

std::string OffsetRevealAnnouncement(const std::string& offsetText) { return "Offset box shown: " + offsetText; }

}  // namespace editor
