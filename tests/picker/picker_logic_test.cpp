/*
 * Drives the monster picker through the editor's click handlers, with a scripted user in place of
 * a dialog, and checks what the list offers and what each way of closing it changes. A flow test
 * starts an editor on a sample image, tells the scripted user what to select and how to close,
 * clicks, and then reads what that user recorded. The result of a pick travels through
 * mdlVorl::PickConfirmed and mdlVorl::SelectedMonster, which outlive a test, so tests that check
 * them set them before the click. Other tests call the sorted list, the hexadecimal text and the
 * spoken entries directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/announcement.h"
#include "harness/case_name.h"
#include "harness/editor_on_rom.h"
#include "harness/records.h"
#include "harness/scripted_picker.h"
#include "picker/pick_result.h"
#include "picker/picker_flows.h"
#include "picker/picker_logic.h"
#include "picker/sorted_list.h"
#include "platform/letter_case.h"
#include "roster/monster_names.h"

namespace {

using harness::Close;

// Contenders of the record the editor starts on: a named monster, no monster, an unnamed
// ID, and the monster whose name holds another one's.
constexpr std::array<std::uint8_t, 4> kContenders{48, 255, 200, 4};  // King Slime, -, -, Slime (King Slime)

enum class RomCondition { Accepted, Rejected };

// The editor started on the sample image with `contenders` in the record it starts on, or
// on the same image one byte too short to be accepted.
struct EditorOnRom : harness::EditorOnRom {
    explicit EditorOnRom(const std::array<std::uint8_t, 4>& contenders, RomCondition condition = RomCondition::Accepted)
        : harness::EditorOnRom(ImageFor(contenders, condition))
    {
        // The base class has taken the image by now, so the editor finds the file when it starts.
        Start();
    }

    // Static because the constructor calls it to make the argument for its base class, before the
    // object itself exists.
    static std::vector<std::uint8_t> ImageFor(const std::array<std::uint8_t, 4>& contenders, RomCondition condition)
    {
        std::vector<std::uint8_t> bytes = harness::SampleRomWithContenders(contenders);
        // Exactly one byte under the minimum, so the length check is tried right at its limit.
        if (condition == RomCondition::Rejected) bytes.resize(static_cast<std::size_t>(rom::kMinimumRomLength - 1));
        return bytes;
    }
};

TEST(SortedList, KeepsEntriesInOrderIgnoringCaseWithTheEmptyEntryFirst)
{
    picker::SortedList list;
    // "Apple", "apple" and "APPLE" are equal when case is ignored, so they stay in the order in
    // which they were added. The empty entry comes fourth and still has to move to the front.
    for (const char* text : {"bat", "Apple", "Cat", "", "apple", "APPLE"}) list.AddItem(text);
    EXPECT_EQ(harness::EntriesOf(list), (std::vector<std::string>{"", "Apple", "apple", "APPLE", "bat", "Cat"}));
    // Adding entries selects none of them.
    EXPECT_EQ(list.ListIndex(), picker::SortedList::kNoSelection);
}

TEST(SortedList, SelectionFollowsItsEntryAndStaysInRange)
{
    picker::SortedList list;
    list.AddItem("Mimic");
    list.AddItem("Slime");
    list.SetListIndex(1);
    // Bakor sorts before Mimic and pushes Slime from 1 to 2, so the selected index has to move
    // along. Zapangler sorts last and moves nothing.
    list.AddItem("Bakor");
    list.AddItem("Zapangler");
    EXPECT_EQ(list.List(list.ListIndex()), "Slime");

    list.SetListIndex(-1);
    EXPECT_EQ(list.ListIndex(), -1);
    // With four entries, 0 to 3 are valid and -1 means no selection, so 4 and -2 are the nearest
    // values on either side that must be refused.
    EXPECT_THROW(list.SetListIndex(4), std::out_of_range);
    EXPECT_THROW(list.SetListIndex(-2), std::out_of_range);
    EXPECT_THROW(list.List(4), std::out_of_range);
}

// One pick: the contender clicked, what the user does in the picker, and what must have come of
// it.
struct FlowCase {
    const char* name;
    std::int16_t index;
    std::optional<std::string> select;  // none: the user keeps the preselected entry
    Close close;
    std::string preselected;
    bool confirmed;
    std::int32_t selectedMonster;  // SelectedMonster afterwards, and the new ID when confirmed
};

// Lets a failing test print the row's name instead of the raw bytes of the struct.
void PrintTo(const FlowCase& c, std::ostream* out) { *out << c.name; }

class PickerFlow : public ::testing::TestWithParam<FlowCase> {};

TEST_P(PickerFlow, ChangesTheContenderOnlyWhenConfirmed)
{
    const FlowCase& c = GetParam();
    EditorOnRom rom(kContenders);
    harness::ScriptedPicker& user = rom.seams.pickerUser;
    user.select = c.select;
    user.close = c.close;
    // A copy of the state before the click. Only what a confirmed pick may change is altered in
    // it, so the comparison of whole states below catches any other change.
    editor::EditorState expected = rom.editor.State();
    // Confirming the entry that was already there is no edit: 48 stays 48 and `modified` stays
    // false. Confirming on the unnamed ID 200 turns it into 255, which is one.
    if (c.confirmed) {
        expected.MonsterID[c.index] = c.selectedMonster;
        expected.cmdMonsterCaption[c.index] = mdlVorl::MonsterName[c.selectedMonster];
        // A different contender is an edit that no save has written yet.
        expected.modified = expected.MonsterID != rom.editor.State().MonsterID;
        // It is said once, the title's marker being for the eye alone.
        if (expected.modified) {
            expected.announcement = {editor::UnsavedChangesAnnouncement(), expected.announcement.serial + 1};
        }
    }
    // Leftovers of an earlier pick. A cancelled row must reset the 1, and no row expects 77, so a
    // SelectedMonster that was never written is noticed.
    mdlVorl::PickConfirmed = 1;
    mdlVorl::SelectedMonster = 77;

    rom.editor.cmdMonster_Click(c.index);

    ASSERT_EQ(user.openings.size(), 1u);
    // An opening without a selection would give -1, which must not be used as an index on the next
    // line.
    ASSERT_GE(user.shownIndex, 0);
    EXPECT_EQ(user.openings[0][user.shownIndex], c.preselected);
    if (c.preselected.empty()) {
        EXPECT_EQ(user.shownIndex, 0);
    }
    // Unloaded once, with the list still in place and the result already handed over.
    EXPECT_EQ(user.unloads, 1);
    // 195 names and the empty entry.
    EXPECT_EQ(user.listCountAtUnload, 196);
    EXPECT_EQ(user.selectedMonsterAtUnload, c.selectedMonster);

    EXPECT_EQ(mdlVorl::PickConfirmed, c.confirmed ? 1 : 0);
    // SelectedMonster follows the selection even when the pick is cancelled: in
    // CancelKeepsNamedContender it becomes 194 while the contender keeps 4. Callers therefore have
    // to look at PickConfirmed first.
    EXPECT_EQ(mdlVorl::SelectedMonster, c.selectedMonster);
    EXPECT_EQ(rom.editor.State().MonsterID, expected.MonsterID);
    EXPECT_EQ(rom.editor.State().cmdMonsterCaption, expected.cmdMonsterCaption);
    EXPECT_TRUE(rom.editor.State() == expected) << "something besides the contender changed";
    // A pick changes the editor's state only; the file stays as it was until a save.
    EXPECT_EQ(harness::ReadWholeFile(rom.romPath), rom.image);
}

// IDs 200 and 255 both have no name and open on the empty entry, and confirming that entry always
// gives 255. Cancelling leaves the 200 as it was.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, PickerFlow,
    ::testing::Values(
        FlowCase{"NamedKeptAndConfirmed", 0, std::nullopt, Close::Ok, "King Slime", true, 48},
        FlowCase{"NoMonsterOpensOnTheEmptyEntry", 1, std::nullopt, Close::Ok, "", true, 255},
        FlowCase{"UnnamedIdConfirmedBecomesNoMonster", 2, std::nullopt, Close::Ok, "", true, 255},
        FlowCase{"EmptyEntryChosen", 0, "", Close::Ok, "King Slime", true, 255},
        FlowCase{"NameHoldingAnotherChosenByEnter", 0, "Slime (King Slime)", Close::EnterKey, "King Slime", true, 4},
        FlowCase{"NameChosenByDoubleClick", 3, "Bakor", Close::DoubleClick, "Slime (King Slime)", true, 194},
        FlowCase{"NameChosenForUnnamedId", 2, "Bakor", Close::Ok, "", true, 194},
        FlowCase{"CancelKeepsNamedContender", 3, "Bakor", Close::Cancel, "Slime (King Slime)", false, 194},
        FlowCase{"CancelKeepsUnnamedId", 2, "Slime", Close::Cancel, "", false, 0},
        FlowCase{"LetterKeyNeitherConfirmsNorCloses", 0, "Bakor", Close::OtherKeyThenCancel, "King Slime", false, 194}),
    harness::CaseName());

TEST(PickerFlows, EveryOpeningListsTheSameSortedEnemyList)
{
    EditorOnRom rom(kContenders);
    harness::ScriptedPicker& user = rom.seams.pickerUser;
    // Cancelling keeps the contenders the same from one opening to the next, so the lists are
    // compared under equal conditions.
    user.close = Close::Cancel;

    rom.editor.cmdMonster_Click(0);
    rom.editor.cmdMonster_Click(0);
    rom.editor.cmdMonster_Click(3);
    // The full listing comes between two contender pickers to show that its 256 entries do not
    // linger in the next list.
    rom.editor.lblSecret_Click();
    rom.editor.cmdMonster_Click(1);

    ASSERT_EQ(user.openings.size(), 5u);
    const std::vector<std::string>& first = user.openings[0];
    ASSERT_EQ(first.size(), 196u);
    EXPECT_EQ(first[0], "");
    for (std::size_t p = 1; p < first.size(); ++p)
        EXPECT_LE(platform::LowerAscii(first[p - 1]), platform::LowerAscii(first[p])) << "at " << p;
    // IDs 0 to 194 have names; the empty entry is added once, however many IDs lack one.
    std::vector<std::string> names(mdlVorl::MonsterName.begin(), mdlVorl::MonsterName.begin() + 195);
    names.push_back("");
    std::vector<std::string> listed = first;
    // Both sides are sorted by the same plain comparison, so this checks the contents alone. The
    // order was checked above, ignoring case.
    std::sort(names.begin(), names.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, names);

    for (std::size_t opening : {1u, 2u, 4u}) EXPECT_EQ(user.openings[opening], first) << "opening " << opening;
    EXPECT_EQ(user.openings[3].size(), 256u);
}

TEST(PickerFlows, Identify2FindsEveryIdsEntry)
{
    EditorOnRom rom(kContenders);
    harness::ScriptedPicker& user = rom.seams.pickerUser;
    user.close = Close::Cancel;
    picker::PickerFlows& flows = rom.seams.picker;
    // Runs while the picker is open, because Identify2 answers with a position in the list shown
    // at that moment.
    user.look = [&flows](picker::PickerLogic& picker) {
        for (std::int32_t id = 0; id < 256; ++id) {
            const std::int32_t position = flows.Identify2(id);
            EXPECT_EQ(picker.list.List(position), mdlVorl::MonsterName[id]) << "ID " << id;
            // IDs from 195 up have no name, so they all lead to the empty entry at the top.
            if (id >= 195) {
                EXPECT_EQ(position, 0) << "ID " << id;
            }
        }
    };

    rom.editor.cmdMonster_Click(0);
    // Proves that the picker was opened and closed again; without an opening the checks above
    // would never have run.
    EXPECT_EQ(user.unloads, 1);
}

struct ListingCase {
    RomCondition condition;
    std::optional<std::string> select;
    Close close;
};

// Puts together names such as AcceptedSelected followed by the way of closing. GoogleTest needs
// them to be unique within the suite, so each field of the case has its part in the name.
std::string NameOf(const ListingCase& c)
{
    return std::string(c.condition == RomCondition::Accepted ? "Accepted" : "Rejected") +
           (c.select ? "Selected" : "Unselected") + harness::NameOf(c.close);
}

void PrintTo(const ListingCase& c, std::ostream* out) { *out << NameOf(c); }

class FullListing : public ::testing::TestWithParam<ListingCase> {};

TEST_P(FullListing, ShowsAllIdsAndLeavesTheEditorAsItWas)
{
    const ListingCase& c = GetParam();
    EditorOnRom rom(kContenders, c.condition);
    harness::ScriptedPicker& user = rom.seams.pickerUser;
    user.select = c.select;
    user.close = c.close;
    const editor::EditorState before = rom.editor.State();
    mdlVorl::PickConfirmed = 0;
    mdlVorl::SelectedMonster = 7;

    rom.editor.lblSecret_Click();

    ASSERT_EQ(user.openings.size(), 1u);
    const std::vector<std::string>& listing = user.openings[0];
    ASSERT_EQ(listing.size(), 256u);
    for (std::int32_t id = 0; id < 256; ++id) {
        // Two digits, the dash and the terminating zero.
        char prefix[4];
        std::snprintf(prefix, sizeof prefix, "%02X-", static_cast<unsigned>(id));
        EXPECT_EQ(listing[id], prefix + mdlVorl::MonsterName[id]);
    }
    EXPECT_EQ(listing.front(), "00-Slime");
    EXPECT_EQ(listing[194], "C2-Bakor");
    EXPECT_EQ(listing[195], "C3-");
    EXPECT_EQ(listing.back(), "FF-");
    // Unlike a contender's picker, the full listing opens with nothing selected.
    EXPECT_EQ(user.shownIndex, -1);
    EXPECT_EQ(user.unloads, 1);

    const bool confirming = c.close == Close::Ok || c.close == Close::DoubleClick || c.close == Close::EnterKey;
    EXPECT_EQ(mdlVorl::PickConfirmed, confirming ? 1 : 0);
    // An entry of this listing is no bare monster name, so selecting "00-Slime" gives 255 and not
    // Slime's ID 0. With no selection the 7 set above stays.
    EXPECT_EQ(mdlVorl::SelectedMonster, c.select ? 255 : 7);
    EXPECT_TRUE(rom.editor.State() == before);
    EXPECT_EQ(harness::ReadWholeFile(rom.romPath), rom.image);
    EXPECT_EQ(rom.seams.beeper.beeps, 0);
}

// Two conditions, five ways of closing, and each with and without a selection make 20 cases.
std::vector<ListingCase> ListingCases()
{
    std::vector<ListingCase> cases;
    for (RomCondition condition : {RomCondition::Accepted, RomCondition::Rejected}) {
        for (Close close : {Close::Ok, Close::DoubleClick, Close::EnterKey, Close::Cancel, Close::OtherKeyThenCancel}) {
            cases.push_back({condition, std::nullopt, close});
            cases.push_back({condition, "00-Slime", close});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryClose, FullListing, ::testing::ValuesIn(ListingCases()),
                         [](const ::testing::TestParamInfo<ListingCase>& info) { return NameOf(info.param); });

TEST(PickerFlows, Hex2PadsToAnEvenNumberOfDigits)
{
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "00"}, {15, "0F"}, {16, "10"}, {255, "FF"}, {256, "0100"}};
    for (const auto& [num, text] : cases) EXPECT_EQ(picker::PickerFlows::hex2(num), text) << num;
}

}  // namespace

namespace {

// What a screen reader says for an entry: its text, but the empty entry and a listed ID
// without a name in words.
TEST(PickerSpokenEntry, SaysTheEmptyEntryAndAnUnnamedIdInWords)
{
    // Only two hexadecimal digits followed by one dash at the end count as an ID without a name,
    // in either letter case. The last three rows each miss that form in one way and are spoken as
    // they stand.
    const struct {
        const char* entry;
        const char* spoken;
    } cases[] = {
        {"", "no monster"},
        {"FF-", "FF, no name"},
        {"0a-", "0a, no name"},
        {"00-Slime", "00-Slime"},
        {"Slime", "Slime"},
        {"Bakor", "Bakor"},
        {"-", "-"},
        {"G1-", "G1-"},
        {"FF--", "FF--"},
    };
    for (const auto& c : cases) {
        // A new picker for each case, so the entry under test is the only one and sits at position
        // 0.
        picker::PickerLogic logic;
        logic.list.AddItem(c.entry);
        EXPECT_EQ(logic.SpokenEntry(0), c.spoken) << '"' << c.entry << '"';
    }
}

}  // namespace
