// The picker's list box as plain data: entries kept in ascending order ignoring case,
// and the selected position.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace picker {

class SortedList {
public:
    // Position -1 means no entry is selected.
    static constexpr std::int32_t kNoSelection = -1;

    // Inserts `text` at its sorted place, after any entry that equals it ignoring case.
    // A selected entry stays selected, wherever it moves.
    void AddItem(const std::string& text);

    std::int32_t ListCount() const { return static_cast<std::int32_t>(entries_.size()); }

    // The entry at `position`; throws std::out_of_range outside 0..ListCount() - 1.
    const std::string& List(std::int32_t position) const;

    std::int32_t ListIndex() const { return listIndex_; }

    // Throws std::out_of_range unless `position` is kNoSelection or names an entry.
    void SetListIndex(std::int32_t position);

private:
    std::vector<std::string> entries_;
    std::int32_t listIndex_ = kNoSelection;
};

}  // namespace picker
