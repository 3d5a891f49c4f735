/*
 * Finds each insertion place by binary search, which relies on the entries already being in that
 * order.
 */
#include "picker/sorted_list.h"

#include <algorithm>
#include <stdexcept>

#include "platform/letter_case.h"

namespace picker {

void SortedList::AddItem(const std::string& text)
{
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), text, platform::LessIgnoringCase);
    const auto position = static_cast<std::int32_t>(at - entries_.begin());
    entries_.insert(at, text);
    // With 2 selected, inserting at 2 makes it 3; kNoSelection lies below every position and
    // stays.
    if (listIndex_ >= position) ++listIndex_;
}

const std::string& SortedList::List(std::int32_t position) const
{
    // A negative position converts to a huge index, so at() throws for it too.
    return entries_.at(static_cast<std::size_t>(position));
}

void SortedList::SetListIndex(std::int32_t position)
{
    if (position < kNoSelection || position >= ListCount()) throw std::out_of_range("no such list position");
    listIndex_ = position;
}

}  // namespace picker
