#include "editor/announcement.h"

#include "platform/number_text.h"

namespace editor {
namespace {

// The place of the record at `offset`: its table and number, or its offset.
std::string PlaceOf(std::int32_t offset)
{
    struct Table {
        int chapter;
        std::int32_t start;
        std::int32_t count;
    };
    constexpr Table kTables[] = {{5, rom::kChapter5TableOffset, rom::kChapter5RecordCount},
                                 {2, rom::kChapter2TableOffset, rom::kChapter2RecordCount}};
    for (const Table& table : kTables) {
        const std::int32_t distance = offset - table.start;
        if (distance >= 0 && distance % rom::kRecordSize == 0 && distance / rom::kRecordSize < table.count) {
            return "Chapter " + std::to_string(table.chapter) + ", match " +
                   std::to_string(distance / rom::kRecordSize + 1) + " of " + std::to_string(table.count);
        }
    }
    return "Record at offset " + platform::HexText(static_cast<std::uint32_t>(offset));
}

}  // namespace

std::string RecordAnnouncement(std::int32_t offset, const std::array<std::string, rom::kContenderCount>& names,
                               const std::array<std::string, rom::kContenderCount>& odds)
{
    std::string text = PlaceOf(offset) + ":";
    for (int k = 0; k < rom::kContenderCount; ++k) {
        text += k == 0 ? " " : ", ";
        text += (names[k].empty() ? std::string("no monster") : names[k]) + " " + odds[k];
    }
    return text;
}

std::string OffsetRevealAnnouncement(const std::string& offsetText) { return "Offset box shown: " + offsetText; }

}  // namespace editor
