// Thousands of random edits through the editor, each saved and read back, against a model
// of what the file must hold. Set VORL_PROPERTY_SEED to replay a failing run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "editor/editor_logic.h"
#include "harness/editor_on_rom.h"
#include "harness/property_seed.h"
#include "harness/records.h"
#include "harness/temp_folder.h"
#include "platform/letter_case.h"
#include "platform/number_text.h"
#include "rom/casino_record.h"
#include "rom/rom_layout.h"
#include "roster/monster_names.h"

namespace {

constexpr int kEdits = 3000;

class Dice {
public:
    explicit Dice(std::uint64_t seed) : engine_(seed) {}
    // 0 .. n-1.
    int Below(int n) { return static_cast<int>(engine_() % static_cast<std::uint64_t>(n)); }
    bool OneIn(int n) { return Below(n) == 0; }

private:
    std::mt19937_64 engine_;
};

// An odds text and the byte it must give, std::nullopt when Save must refuse it. The
// expectations come from the plain meaning of each text, not from the editor's parse.
struct OddsText {
    std::string text;
    std::optional<std::uint8_t> value;
};

std::optional<std::uint8_t> IfByte(double value)
{
    const double nearest = std::nearbyint(value);  // ties to even under the default rounding
    if (nearest < 0 || nearest > 255) return std::nullopt;
    return static_cast<std::uint8_t>(nearest);
}

OddsText RandomOddsText(Dice& dice)
{
    const int whole = dice.Below(321) - 20;  // -20 .. 300
    switch (dice.Below(7)) {
    case 0: return {std::to_string(whole), IfByte(whole)};
    case 1: {
        static const char* const kTails[] = {"x", "abc", "%", "/", "-"};
        return {std::to_string(whole) + kTails[dice.Below(5)], IfByte(whole)};
    }
    case 2: {
        static const char* const kFractions[] = {"25", "5", "75"};
        const int pick = dice.Below(3);
        const double fraction = 0.25 * (pick + 1);
        const int magnitude = std::abs(whole);
        const std::string sign = whole < 0 ? "-" : "";
        return {sign + std::to_string(magnitude) + "." + kFractions[pick],
                IfByte((whole < 0 ? -1 : 1) * (magnitude + fraction))};
    }
    case 3: {
        const int magnitude = std::abs(whole);
        std::string digits = platform::HexText(static_cast<std::uint64_t>(magnitude));
        if (dice.OneIn(2)) digits = platform::LowerAscii(digits);
        return {(dice.OneIn(2) ? "&H" : "&h") + digits, IfByte(magnitude)};
    }
    case 4: return {"", 0};
    case 5: return {dice.OneIn(2) ? "abc" : "x1", 0};
    default: return {std::to_string(256 + dice.Below(2000)), std::nullopt};
    }
}

// A contender as the picker can set it: a named monster or no monster.
std::int32_t RandomRosterId(Dice& dice)
{
    return dice.OneIn(10) ? mdlVorl::kNoMonster : dice.Below(mdlVorl::kNamedMonsterCount);
}

::testing::AssertionResult SameBytes(const std::vector<std::uint8_t>& found, const std::vector<std::uint8_t>& model)
{
    if (found.size() != model.size()) {
        return ::testing::AssertionFailure() << "the file has " << found.size() << " bytes, not " << model.size();
    }
    const auto [mismatch, ignored] = std::mismatch(found.begin(), found.end(), model.begin());
    if (mismatch != found.end()) {
        return ::testing::AssertionFailure()
               << "byte at 0x" << platform::HexText(mismatch - found.begin()) << " differs from the model";
    }
    return ::testing::AssertionSuccess();
}

class RandomEdits : public ::testing::Test {
protected:
    // Moves to a random record of either table, or to a hand-typed offset; returns its offset.
    std::int64_t MoveSomewhere(Dice& dice, std::ostream& log)
    {
        const int kind = dice.Below(10);
        if (kind == 0) {
            // Hand-typed, now and then running past the end of the file.
            const std::int64_t offset = dice.Below(static_cast<int>(model.size()) - rom::kRecordSize + 16);
            std::string text = platform::HexText(static_cast<std::uint64_t>(offset));
            if (dice.OneIn(2)) text = platform::LowerAscii(text);
            if (dice.OneIn(4)) text = "0" + text;
            log << "typed offset \"" << text << "\"";
            logic.SetOffsetText(text);
            logic.cmdUndo_Click();
            return offset;
        }
        const bool chapter5 = kind <= 5;
        const int count = chapter5 ? rom::kChapter5RecordCount : rom::kChapter2RecordCount;
        const std::int32_t first = chapter5 ? rom::kChapter5TableOffset : rom::kChapter2TableOffset;
        int record = dice.Below(count);
        log << "chapter " << (chapter5 ? 5 : 2) << " record " << record;
        chapter5 ? logic.cmdDefault_Click() : logic.cmdDefault2_Click();
        // Reach the record by Next, or overshoot by one and come back with Previous.
        const bool back = record + 1 < count && dice.OneIn(3);
        for (int n = 0; n < record + (back ? 1 : 0); ++n) logic.cmdNext_Click();
        if (back) logic.cmdPrev_Click();
        return first + static_cast<std::int64_t>(record) * rom::kRecordSize;
    }

    harness::EditorOnRom rom;
    // What the file must hold.
    std::vector<std::uint8_t> model = rom.image;
    harness::CountingBeeper& beeper = rom.seams.beeper;
    editor::EditorLogic& logic = rom.editor;
};

TEST_F(RandomEdits, EverySaveReadsBackAndTouchesNothingElse)
{
    const std::uint64_t seed = harness::PropertySeed();
    SCOPED_TRACE(harness::PropertySeedReplay(seed));
    Dice dice(seed);

    rom.Start();
    ASSERT_TRUE(logic.State().cmdSaveEnabled);
    ASSERT_EQ(beeper.beeps, 0);

    std::int64_t shown = rom::kChapter5TableOffset;  // start-up's record
    for (int edit = 0; edit < kEdits; ++edit) {
        std::ostringstream log;
        log << "edit " << edit << ": ";
        const int beepsBefore = beeper.beeps;
        std::int64_t offset = MoveSomewhere(dice, log);
        const bool reached = offset + rom::kRecordSize <= static_cast<std::int64_t>(model.size());
        ASSERT_EQ(beeper.beeps - beepsBefore, reached ? 0 : 1) << log.str();
        // A load that fails leaves the editor on the record it showed, its offset text included.
        if (!reached) offset = shown;
        shown = offset;
        ASSERT_EQ(harness::ShownOtherwise(logic.State(), harness::RecordAt(model, offset)), "")
            << log.str() << " before the edit";

        rom::CasinoRecord typed = harness::RecordAt(model, offset);
        bool valid = true;
        for (int k = 0; k < rom::kContenderCount; ++k) {
            if (dice.OneIn(2)) {
                const std::int32_t id = RandomRosterId(dice);
                log << ", contender " << k << " ID " << id;
                logic.SetContender(k, id);
                typed.monsterIds[k] = static_cast<std::uint8_t>(id);
            }
            if (dice.OneIn(2)) {
                const OddsText odds = RandomOddsText(dice);
                log << ", odds " << k << " \"" << odds.text << "\"";
                logic.SetOddsText(k, odds.text);
                valid = valid && odds.value.has_value();
                if (odds.value) typed.odds[k] = *odds.value;
            }
        }

        const int beepsBeforeSave = beeper.beeps;
        logic.cmdSave_Click();
        ASSERT_EQ(beeper.beeps - beepsBeforeSave, valid ? 0 : 1) << log.str() << " at save";
        if (valid) {
            const rom::RecordBytes bytes = typed.ToBytes();
            std::copy(bytes.begin(), bytes.end(), model.begin() + offset);
        }

        const int beepsBeforeUndo = beeper.beeps;
        logic.cmdUndo_Click();
        ASSERT_EQ(beeper.beeps - beepsBeforeUndo, 0) << log.str() << " at undo";
        ASSERT_EQ(harness::ShownOtherwise(logic.State(), harness::RecordAt(model, offset)), "")
            << log.str() << " read back";
        ASSERT_TRUE(SameBytes(harness::ReadWholeFile(rom.romPath), model)) << log.str();
    }
}

}  // namespace
