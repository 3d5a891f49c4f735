// Export and import over random tables on a synthetic ROM, in both formats: an unchanged
// export imports as no change at all, an import makes the ROM hold exactly the rows it
// was given, and export then gives those rows back. Set VORL_PROPERTY_SEED to replay a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "harness/property_seed.h"
#include "harness/temp_folder.h"
#include "platform/letter_case.h"
#include "platform/native_file_system.h"
#include "rom/casino_record.h"
#include "rom/rom_layout.h"
#include "sample_rom/sample_rom.h"
#include "tables/commands.h"
#include "tables/match_table.h"

namespace {

using harness::ReadWholeFile;
using harness::TempFolder;
using tables::Format;

constexpr int kRounds = 12;
constexpr int kMatchCount = rom::kChapter5RecordCount + rom::kChapter2RecordCount;

// Both tables filled at random. Over every two rounds all 256 IDs appear (184 contender
// slots a round), and the odds 0 and 255 appear in every round.
std::vector<rom::CasinoRecord> RandomTables(std::mt19937_64& engine, int round)
{
    std::vector<std::uint8_t> ids(256);
    for (int id = 0; id < 256; ++id) ids[id] = static_cast<std::uint8_t>(id);
    std::shuffle(ids.begin(), ids.end(), engine);
    const std::size_t firstId = round % 2 == 0 ? 0 : 256 - 4 * kMatchCount;
    std::vector<rom::CasinoRecord> records(kMatchCount);
    for (int m = 0; m < kMatchCount; ++m) {
        for (int k = 0; k < rom::kContenderCount; ++k) {
            records[m].monsterIds[k] = ids[firstId + 4 * m + k];
            records[m].odds[k] = static_cast<std::uint8_t>(engine() % 256);
        }
    }
    records[engine() % kMatchCount].odds[engine() % 4] = 0;
    records[engine() % kMatchCount].odds[engine() % 4] = 255;
    return records;
}

std::int32_t OffsetOfMatch(int m)
{
    return m < rom::kChapter5RecordCount
               ? rom::kChapter5TableOffset + m * rom::kRecordSize
               : rom::kChapter2TableOffset + (m - rom::kChapter5RecordCount) * rom::kRecordSize;
}

std::vector<std::uint8_t> RomHolding(const std::vector<rom::CasinoRecord>& records)
{
    std::vector<std::uint8_t> bytes = sample_rom::MakeSampleRom();
    for (int m = 0; m < kMatchCount; ++m) {
        const rom::RecordBytes record = records[m].ToBytes();
        std::copy(record.begin(), record.end(), bytes.begin() + OffsetOfMatch(m));
    }
    return bytes;
}

std::string Exported(const std::string& rom, Format format)
{
    platform::NativeFileSystem files;
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(tables::Export(files, {.romPath = rom, .format = format}, {in, out, err}), tables::kDone) << err.str();
    return out.str();
}

// Imports `text` and returns the summary line.
std::string Imported(const TempFolder& folder, const std::string& rom, const std::string& text, Format format)
{
    const std::string input = folder.PathOf(format == Format::Json ? "tables.json" : "tables.csv");
    folder.Write(format == Format::Json ? "tables.json" : "tables.csv",
                 std::vector<std::uint8_t>(text.begin(), text.end()));
    platform::NativeFileSystem files;
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(tables::Import(files, {.romPath = rom, .inputPath = input}, {in, out, err}), tables::kDone) << err.str();
    EXPECT_EQ(err.str(), "");
    const std::string lines = out.str();
    const std::size_t lastLine = lines.rfind('\n', lines.size() - 2);
    return lines.substr(lastLine == std::string::npos ? 0 : lastLine + 1);
}

// An export split into its lines: the first (the CSV header, or the JSON array's opening),
// one for each match (a JSON object without its separating comma), and the JSON closing.
struct ExportLines {
    std::string head;
    std::vector<std::string> matches;
};

ExportLines SplitExport(const std::string& text, Format format)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (format == Format::Json && !line.empty() && line.back() == ',') line.pop_back();
        lines.push_back(line);
    }
    const std::size_t tail = format == Format::Json ? 1 : 0;
    return {lines.front(), {lines.begin() + 1, lines.end() - static_cast<std::ptrdiff_t>(tail)}};
}

std::string JoinExport(const ExportLines& lines, Format format)
{
    const std::string end = format == Format::Json ? "\n" : "\r\n";
    std::string text = lines.head + end;
    for (std::size_t k = 0; k < lines.matches.size(); ++k) {
        text += lines.matches[k] + (format == Format::Json && k + 1 < lines.matches.size() ? "," : "") + end;
    }
    return format == Format::Json ? text + "]\n" : text;
}

}  // namespace

namespace tables {

void PrintTo(Format format, std::ostream* out) { *out << (format == Format::Json ? "JSON" : "CSV"); }

}  // namespace tables

namespace {

class RoundTrip : public testing::TestWithParam<Format> {};

TEST_P(RoundTrip, ImportsExactlyWhatWasExportedAndExportsExactlyWhatWasImported)
{
    const Format format = GetParam();
    const std::uint64_t seed = harness::PropertySeed();
    SCOPED_TRACE(harness::PropertySeedReplay(seed));
    std::mt19937_64 engine(seed);
    TempFolder folder;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::vector<rom::CasinoRecord> source = RandomTables(engine, round);
        const std::vector<rom::CasinoRecord> target = RandomTables(engine, round + 1);
        const std::string sourceRom = folder.Write("source.nes", RomHolding(source));
        const std::string targetRom = folder.Write("target.nes", RomHolding(target));
        const std::vector<std::uint8_t> sourceBytes = ReadWholeFile(sourceRom);

        // Unchanged, in any letter case: nothing to write, not a byte different.
        const std::string text = Exported(sourceRom, format);
        EXPECT_EQ(Imported(folder, sourceRom, text, format), "0 of 46 matches changed\n");
        EXPECT_EQ(Imported(folder, sourceRom, platform::LowerAscii(text), format), "0 of 46 matches changed\n");
        EXPECT_EQ(ReadWholeFile(sourceRom), sourceBytes);

        // Some rows, in any order: those matches take the source's records, nothing else moves.
        const ExportLines lines = SplitExport(text, format);
        ASSERT_EQ(lines.matches.size(), static_cast<std::size_t>(kMatchCount));
        EXPECT_EQ(JoinExport(lines, format), text);
        std::vector<int> chosen(kMatchCount);
        for (int m = 0; m < kMatchCount; ++m) chosen[m] = m;
        std::shuffle(chosen.begin(), chosen.end(), engine);
        chosen.resize(1 + engine() % kMatchCount);
        ExportLines subset{lines.head, {}};
        for (const int m : chosen) subset.matches.push_back(lines.matches[m]);
        Imported(folder, targetRom, JoinExport(subset, format), format);

        std::vector<std::uint8_t> expected = RomHolding(target);
        for (const int m : chosen) {
            const rom::RecordBytes record = source[m].ToBytes();
            std::copy(record.begin(), record.end(), expected.begin() + OffsetOfMatch(m));
        }
        EXPECT_EQ(ReadWholeFile(targetRom), expected);
        const ExportLines after = SplitExport(Exported(targetRom, format), format);
        for (const int m : chosen) EXPECT_EQ(after.matches[m], lines.matches[m]);

        // The whole export imported elsewhere: that ROM's export is the same text.
        Imported(folder, targetRom, text, format);
        EXPECT_EQ(Exported(targetRom, format), text);
        expected = RomHolding(target);
        std::copy(sourceBytes.begin() + rom::kChapter5TableOffset,
                  sourceBytes.begin() + rom::kChapter5TableOffset + rom::kChapter5RecordCount * rom::kRecordSize,
                  expected.begin() + rom::kChapter5TableOffset);
        std::copy(sourceBytes.begin() + rom::kChapter2TableOffset,
                  sourceBytes.begin() + rom::kChapter2TableOffset + rom::kChapter2RecordCount * rom::kRecordSize,
                  expected.begin() + rom::kChapter2TableOffset);
        EXPECT_EQ(ReadWholeFile(targetRom), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(BothFormats, RoundTrip, testing::Values(Format::Csv, Format::Json),
                         [](const testing::TestParamInfo<Format>& info) {
                             return info.param == Format::Json ? "Json" : "Csv";
                         });

}  // namespace
