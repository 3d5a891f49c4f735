// LoadRecord and SaveRecord, and the steps between them, on files of fuzzed sizes at
// fuzzed offset and odds texts. The file must never change length, and no byte outside
// the one record a silent Save writes may change. The input is text, one field a line:
// the file's size in decimal ("-" for no file), the offset text, four odds texts, and a
// line whose first four characters are the contenders' IDs.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_logic.h"
#include "fuzz_rules.h"
#include "harness/editor_on_rom.h"
#include "harness/records.h"
#include "harness/temp_folder.h"
#include "platform/number_parse.h"
#include "rom/rom_layout.h"
#include "roster/monster_names.h"

namespace {

// A little past the smallest ROM, so that accepted files are reached too.
constexpr std::size_t kLargestFile = rom::kMinimumRomLength + 64;

struct Input {
    std::optional<std::size_t> fileSize;
    std::string offsetText;
    std::array<std::string, rom::kContenderCount> odds;
    std::array<std::int32_t, rom::kContenderCount> ids{};
};

Input Split(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (lines.size() < 7) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    lines.resize(7);

    Input input;
    if (lines[0] != "-") {
        std::size_t size = 0;
        for (const char c : lines[0]) {
            if (c < '0' || c > '9') break;
            size = std::min(size * 10 + static_cast<std::size_t>(c - '0'), kLargestFile);
        }
        input.fileSize = size;
    }
    input.offsetText = lines[1];
    for (int k = 0; k < rom::kContenderCount; ++k) input.odds[k] = lines[2 + k];
    for (int k = 0; k < rom::kContenderCount && k < static_cast<int>(lines[6].size()); ++k) {
        input.ids[k] = static_cast<unsigned char>(lines[6][k]);
    }
    return input;
}

std::vector<std::uint8_t> Pattern(std::size_t size)
{
    // The same size comes up again and again; ROM-sized ones cost more than the rest.
    static std::vector<std::uint8_t> last;
    if (last.size() == size && size > 0) return last;
    std::vector<std::uint8_t> bytes(size);
    std::uint32_t state = static_cast<std::uint32_t>(size) | 1u;
    for (auto& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(state >> 16);
    }
    last = bytes;
    return bytes;
}

std::optional<std::int64_t> ExpectedOffset(const std::string& text)
{
    const fuzz::LeadingHex hex = fuzz::ReadLeadingHex(text);
    if (hex.huge || hex.value > 0x7FFFFFFF) return std::nullopt;
    return static_cast<std::int64_t>(hex.value);
}

const harness::TempFolder& Folder()
{
    static const harness::TempFolder folder;
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Input input = Split(std::string_view(reinterpret_cast<const char*>(data), size));
    const harness::TempFolder& folder = Folder();
    const std::string path = folder.PathOf("rom.nes");
    std::filesystem::remove(path);
    std::vector<std::uint8_t> original;
    if (input.fileSize) original = Pattern(*input.fileSize);
    if (input.fileSize) folder.Write("rom.nes", original);

    harness::EditorSeams seams;
    harness::StorePath(seams.settings, path);
    const harness::CountingBeeper& beeper = seams.beeper;
    editor::EditorLogic logic = seams.NewEditor();
    logic.Form_Load();

    const auto liesInside = [&](const std::optional<std::int64_t>& at) {
        return input.fileSize && *input.fileSize > 0 && at &&
               *at + rom::kRecordSize <= static_cast<std::int64_t>(*input.fileSize);
    };
    const std::optional<std::int64_t> offset = ExpectedOffset(input.offsetText);
    // A file shorter than a ROM is rejected, and nothing reads or writes it.
    const bool accepted = input.fileSize && static_cast<std::int64_t>(*input.fileSize) >= rom::kMinimumRomLength;
    const bool inside = accepted && liesInside(offset);
    fuzz::Require(logic.State().cmdSaveEnabled == accepted, "a file is accepted by its length alone");

    logic.SetOffsetText(input.offsetText);
    int beeps = beeper.beeps;
    logic.cmdUndo_Click();
    fuzz::Require(beeper.beeps - beeps == (accepted && !inside ? 1 : 0),
                  "a load beeps unless it reads or the file is rejected");
    if (inside) {
        fuzz::Require(harness::ShownOtherwise(logic.State(), harness::RecordAt(original, *offset)).empty(),
                      "a load shows the record in the file");
    }
    if (!accepted) {
        fuzz::Require(logic.State().txtOdds == std::array<std::string, rom::kContenderCount>{},
                      "nothing of a rejected file is shown");
    }
    // A load that fails leaves the offset text naming the record start-up showed.
    const bool reverted = accepted && !inside;
    if (reverted)
        fuzz::Require(logic.State().txtOffset == "23EA4", "a failed load puts the shown record's offset back");
    const std::optional<std::int64_t> saveOffset = reverted ? rom::kChapter5TableOffset : offset;

    bool oddsValid = true;
    for (int k = 0; k < rom::kContenderCount; ++k) {
        logic.SetContender(k, input.ids[k]);
        logic.SetOddsText(k, input.odds[k]);
        oddsValid = oddsValid && fuzz::OddsByte(platform::ParseNumber(input.odds[k])).has_value();
    }
    beeps = beeper.beeps;
    logic.cmdSave_Click();
    const bool written = accepted && liesInside(saveOffset) && oddsValid;
    fuzz::Require(beeper.beeps - beeps == (written ? 0 : 1), "a save beeps unless it writes");

    // Stepping from a fuzzed offset touches no file, whatever it reads there.
    logic.cmdNext_Click();
    logic.cmdPrev_Click();
    logic.cmdPrev_Click();

    if (!input.fileSize) {
        fuzz::Require(folder.Entries().empty(), "no file is created");
        return 0;
    }
    fuzz::Require(folder.Entries() == std::set<std::string>{"rom.nes"}, "no file is created or deleted");
    std::vector<std::uint8_t> expected = original;
    if (written) {
        for (int k = 0; k < rom::kContenderCount; ++k) {
            expected[*saveOffset + k] = static_cast<std::uint8_t>(input.ids[k]);
            expected[*saveOffset + rom::kContenderCount + k] = *fuzz::OddsByte(platform::ParseNumber(input.odds[k]));
        }
    }
    const std::vector<std::uint8_t> found = harness::ReadWholeFile(path);
    fuzz::Require(found.size() == original.size(), "the file keeps its length");
    fuzz::Require(found == expected, "only the saved record's bytes change");
    return 0;
}
