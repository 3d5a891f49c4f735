// The enemy picker window's logic: its list and the handlers of its controls. The window
// that shows it forwards input here and closes when the picker asks to be unloaded.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "picker/sorted_list.h"

namespace picker {

class PickerLogic {
public:
    SortedList list;
    // What a screen reader calls the list, telling the enemy list from the ID listing.
    std::string listName;

    // What a screen reader says for the entry at `position`: its text, but "no monster" for
    // the empty entry and "FF, no name" for an ID that the listing shows without a name
    // ("FF-", which a synthesiser reads as "F F dash" or not at all).
    std::string SpokenEntry(std::int32_t position) const;

    // Told once the picker has been unloaded, Form_Unload included; `confirmed` tells a
    // confirming close from a cancelling one. The window ends its modal showing here.
    void SetUnloadListener(std::function<void(bool confirmed)> listener) { unloadListener_ = std::move(listener); }
    bool IsUnloaded() const { return unloaded_; }

    void cmdOK_Click();
    // Also what Esc and every other close the window allows come to.
    void cmdCancel_Click();
    void list_DblClick();
    // A character typed in the list; 13 (Enter) confirms, any other is left to the list.
    void list_KeyPress(std::int16_t KeyAscii);

    // Runs on every unloading, while the list still exists; the unloading always proceeds.
    void Form_Unload();
    // SelectedMonster becomes the ID named by the selected entry (255 for none), if any.
    void Identify1();

private:
    void Confirm();
    void Unload(bool confirmed);

    std::function<void(bool)> unloadListener_;
    bool unloaded_ = false;
};

}  // namespace picker
