// Patches of the tables, from two ROMs or from an import file, applied by the tests' own
// patcher: they carry the changed matches and nothing else of the hack, an IPS patch
// applies on top of other hacks, a BPS patch only to its original, and the patch file is
// written whole or not at all and never over a ROM.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "harness/faulty_file_system.h"
#include "harness/temp_folder.h"
#include "patch_applier.h"
#include "platform/native_file_system.h"
#include "rom/rom_layout.h"
#include "sample_rom/sample_rom.h"
#include "tables/commands.h"

namespace {

using harness::ReadWholeFile;
using harness::TempFolder;
using tables::PatchFormat;

// Matches are numbered from 1 and records from 0, so match 3 is record 2. With 8-byte records it
// starts 16 bytes into the table, which is the 23EB4 that the import report names below.
constexpr std::int32_t kChapter5Match3 = rom::kChapter5TableOffset + 2 * rom::kRecordSize;
// Match 20 is record 19, 19 * 8 = 152 (0x98) bytes into the Chapter 2 table.
constexpr std::int32_t kChapter2Match20 = rom::kChapter2TableOffset + 19 * rom::kRecordSize;
// The first byte past the last Chapter 5 record, so it belongs to no match.
constexpr std::int32_t kAfterChapter5Table = rom::kChapter5TableOffset + rom::kChapter5RecordCount * rom::kRecordSize;

using Bytes = std::vector<std::uint8_t>;

// Overwrites in place and does not grow `rom`: offset plus length must stay within it, because
// nothing here checks the bounds.
void Put(Bytes& rom, std::int32_t offset, const Bytes& bytes)
{
    std::copy(bytes.begin(), bytes.end(), rom.begin() + offset);
}

// Must be exactly one record long. The IPS test compares a whole patch record with it, and a
// longer value would spill into match 4.
const Bytes kNewMatch3 = {0x00, 0xC8, 0xFF, 0x10, 1, 2, 3, 4};

// The original with what the hack changed in the tables: all of Chapter 5 match 3, and
// only the last odds of Chapter 2 match 20.
Bytes WithTableChanges(Bytes rom)
{
    Put(rom, kChapter5Match3, kNewMatch3);
    // XOR with a nonzero mask gives a different byte whatever the sample holds, where a fixed
    // value might happen to equal it. It also means that a second application would undo this
    // change.
    rom[kChapter2Match20 + 7] ^= 0x5A;
    return rom;
}

// A hack changes more than the casino: bytes right beside both tables and elsewhere.
Bytes WithOtherChanges(Bytes rom)
{
    rom[0x10] ^= 0xFF;
    // The last byte before the table and, on the next line, the first one after it: a patch range
    // that is one byte too wide at either end would pick up one of them and fail the comparison.
    rom[rom::kChapter5TableOffset - 1] ^= 0xFF;
    rom[kAfterChapter5Table] ^= 0xFF;
    rom[rom::kChapter2TableOffset + rom::kChapter2RecordCount * rom::kRecordSize] ^= 0xFF;
    // The five positions must stay distinct, because two XORs with 0xFF on the same byte would
    // cancel out and leave it unchanged.
    rom.back() ^= 0xFF;
    return rom;
}

// The extension agrees with the format, though the tests that use these names also pass the format
// explicitly. Choosing by name alone is tested in PatchFormatOfName.
const char* NameOf(PatchFormat format) { return format == PatchFormat::Ips ? "patch.ips" : "patch.bps"; }

// What a patcher makes of `patch` applied to `rom`: empty when it refuses.
std::optional<Bytes> Applied(PatchFormat format, const Bytes& rom, const Bytes& patch)
{
    if (format == PatchFormat::Ips) {
        // ApplyIps expects a well-formed patch, so the parse is checked first. The check is not
        // fatal: a refusal is reported and the test goes on. This branch returns a value in either
        // case; only the BPS branch can return nullopt, which equals no ROM and so fails the
        // caller's comparison.
        EXPECT_EQ(patch_applier::ParseIps(patch).refusal, "");
        return patch_applier::ApplyIps(rom, patch);
    }
    return patch_applier::ApplyBps(rom, patch).target;
}

// Runs each test once per format on a fresh folder that holds the sample and a hack of it. The
// hack differs both inside and outside the tables, so a test can tell which differences reached
// the patch.
class PatchOfTwoRoms : public testing::TestWithParam<PatchFormat> {
protected:
    void SetUp() override
    {
        original_ = folder_.Write("original.nes", sample_rom::MakeSampleRom());
        modified_ = folder_.Write("hack.nes", WithOtherChanges(WithTableChanges(sample_rom::MakeSampleRom())));
    }

    int RunPatch(platform::FileSystem& files, const std::string& output)
    {
        // Tests call this in a loop and look for a message after each run, so the text of the
        // previous run must go first. `out_` is not cleared and gathers the output of the runs.
        err_.str("");
        std::istringstream in;
        return tables::Patch(
            files, {.originalPath = original_, .modifiedPath = modified_, .outputPath = output, .format = GetParam()},
            {in, out_, err_});
    }

    TempFolder folder_;
    std::string original_;
    std::string modified_;
    std::ostringstream out_, err_;
    platform::NativeFileSystem files_;
};

TEST_P(PatchOfTwoRoms, CarriesTheChangedMatchesAndNothingElseOfTheHack)
{
    const std::string patchPath = folder_.PathOf(NameOf(GetParam()));
    // Fatal on failure, because the lines below read the file this run should have written.
    ASSERT_EQ(RunPatch(files_, patchPath), tables::kDone) << err_.str();
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(err_.str(), "");
    const Bytes patch = ReadWholeFile(patchPath);
    // The patch goes onto the clean sample, not onto the hack. Equality with the table changes
    // alone shows both that the two matches arrived and that none of the five other bytes came
    // along.
    EXPECT_EQ(Applied(GetParam(), sample_rom::MakeSampleRom(), patch), WithTableChanges(sample_rom::MakeSampleRom()));
    EXPECT_EQ(ReadWholeFile(original_), sample_rom::MakeSampleRom());
}

TEST_P(PatchOfTwoRoms, TablesThatAgreeGiveAPatchThatChangesNothing)
{
    // Differs from the original, but only outside the tables, so the two files are not equal while
    // their matches are.
    const std::string same = folder_.Write("same.nes", WithOtherChanges(sample_rom::MakeSampleRom()));
    const std::string patchPath = folder_.PathOf(NameOf(GetParam()));
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(
        tables::Patch(files_,
                      {.originalPath = original_, .modifiedPath = same, .outputPath = patchPath, .format = GetParam()},
                      {in, out, err}),
        tables::kDone);
    // Having nothing to change is still a success: the patch is written, and the notice goes to
    // the error stream.
    EXPECT_NE(err.str().find("are the same"), std::string::npos) << err.str();
    const Bytes patch = ReadWholeFile(patchPath);
    EXPECT_EQ(Applied(GetParam(), sample_rom::MakeSampleRom(), patch), sample_rom::MakeSampleRom());
    // Records that rewrite bytes with the values they already have would pass the comparison
    // above, so the record count is checked as well.
    if (GetParam() == PatchFormat::Ips) {
        EXPECT_TRUE(patch_applier::ParseIps(patch).records.empty());
    }
}

TEST_P(PatchOfTwoRoms, NeverWritesOverEitherRom)
{
    std::vector<std::string> outputs = {original_, modified_};
#ifndef _WIN32
    // Under Wine a link cannot be made; on POSIX it is the way onto the ROM by another name.
    std::filesystem::create_symlink(harness::PathFromUtf8(original_), folder_.Path() / "link.nes");
    outputs.push_back(folder_.PathOf("link.nes"));
#endif
    // Taken after the link is made, so that the link counts as part of the expected listing.
    const auto before = folder_.Entries();
    for (const std::string& output : outputs) {
        EXPECT_EQ(RunPatch(files_, output), tables::kBadUsage) << output;
        EXPECT_NE(err_.str().find("name another output file"), std::string::npos) << err_.str();
    }
    EXPECT_EQ(ReadWholeFile(original_), sample_rom::MakeSampleRom());
    EXPECT_EQ(ReadWholeFile(modified_), WithOtherChanges(WithTableChanges(sample_rom::MakeSampleRom())));
    // The contents were compared above; the listing also shows that no stray file was left beside
    // the ROMs.
    EXPECT_EQ(folder_.Entries(), before);
}

TEST_P(PatchOfTwoRoms, AWriteThatFailsLeavesTheOldPatchWhole)
{
    const Bytes old = {'o', 'l', 'd'};
    const std::string patchPath = folder_.Write(NameOf(GetParam()), old);
    const auto before = folder_.Entries();
    // The unary plus turns each captureless lambda into a plain function pointer. Without it the
    // three would have three different types and could not form one list to loop over.
    for (const auto& fault : {+[](harness::FaultyFileSystem& f) { f.firstWriteError = ENOSPC; },
                              +[](harness::FaultyFileSystem& f) { f.writeLimit = 0; },
                              +[](harness::FaultyFileSystem& f) { f.flushError = EIO; }}) {
        // A new file system for each round, so that the faults are tried one at a time and do not
        // add up.
        harness::FaultyFileSystem files;
        fault(files);
        EXPECT_EQ(RunPatch(files, patchPath), tables::kFileFailure);
        EXPECT_NE(err_.str().find("vorl-tables: " + patchPath + ": cannot write: "), std::string::npos) << err_.str();
        EXPECT_EQ(ReadWholeFile(patchPath), old);
        // Also fails if a partly written file stays behind under another name.
        EXPECT_EQ(folder_.Entries(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, PatchOfTwoRoms, testing::Values(PatchFormat::Ips, PatchFormat::Bps),
                         [](const testing::TestParamInfo<PatchFormat>& info) {
                             // The text becomes part of the test's name, where GoogleTest accepts
                             // only letters, digits and underscores.
                             return info.param == PatchFormat::Ips ? "Ips" : "Bps";
                         });

// The patch, in `format`, from the sample to the sample with the table changes.
Bytes PatchOfTheTableChanges(PatchFormat format)
{
    // The folder is local to this call, so the function returns the patch's bytes and not its
    // path.
    TempFolder folder;
    const std::string original = folder.Write("original.nes", sample_rom::MakeSampleRom());
    const std::string hack = folder.Write("hack.nes", WithTableChanges(sample_rom::MakeSampleRom()));
    // The name ends in neither format's extension, so a BPS patch can come only from the format
    // passed in.
    const std::string patch = folder.PathOf("table.patch");
    platform::NativeFileSystem files;
    std::istringstream in;
    std::ostringstream out, err;
    // An ASSERT cannot be used here, because it returns without a value and this function returns
    // bytes.
    EXPECT_EQ(
        tables::Patch(files, {.originalPath = original, .modifiedPath = hack, .outputPath = patch, .format = format},
                      {in, out, err}),
        tables::kDone)
        << err.str();
    return ReadWholeFile(patch);
}

TEST(PatchFormatOfName, BpsForANameEndingInBpsInAnyLetterCaseElseIps)
{
    TempFolder folder;
    const std::string original = folder.Write("original.nes", sample_rom::MakeSampleRom());
    const std::string hack = folder.Write("hack.nes", WithTableChanges(sample_rom::MakeSampleRom()));
    platform::NativeFileSystem files;
    // No format is passed to the command below, so the name alone decides. "hack.bps.txt" shows
    // that only the end of the name counts, and "hack" covers a name without an extension.
    for (const auto& [name, header] : std::vector<std::pair<std::string, std::string>>{{"hack.bps", "BPS1"},
                                                                                       {"HACK.BPS", "BPS1"},
                                                                                       {"Hack.Bps", "BPS1"},
                                                                                       {"hack.ips", "PATCH"},
                                                                                       {"HACK.IPS", "PATCH"},
                                                                                       {"hack.bps.txt", "PATCH"},
                                                                                       {"hack", "PATCH"}}) {
        std::istringstream in;
        std::ostringstream out, err;
        const std::string patch = folder.PathOf(name);
        ASSERT_EQ(
            tables::Patch(files, {.originalPath = original, .modifiedPath = hack, .outputPath = patch}, {in, out, err}),
            tables::kDone)
            << name << ": " << err.str();
        const Bytes written = ReadWholeFile(patch);
        // Compares only the leading bytes that mark the format: four for BPS, five for IPS.
        EXPECT_EQ(std::string(written.begin(), written.begin() + header.size()), header) << name;
    }
}

TEST(IpsPatch, HoldsOneRecordOfEightBytesPerChangedMatchAndAppliesOnTopOfAnotherHack)
{
    const Bytes patch = PatchOfTheTableChanges(PatchFormat::Ips);

    const patch_applier::ParsedIps parsed = patch_applier::ParseIps(patch);
    // Fatal on failure, because the lines below index both records.
    ASSERT_EQ(parsed.records.size(), 2u) << parsed.refusal;
    EXPECT_EQ(parsed.records[0].offset, static_cast<std::uint32_t>(kChapter5Match3));
    EXPECT_EQ(parsed.records[0].bytes, kNewMatch3);
    EXPECT_EQ(parsed.records[1].offset, static_cast<std::uint32_t>(kChapter2Match20));
    // Only one byte of match 20 differs, yet its record carries all eight: the patch works in
    // whole matches, not in single bytes.
    EXPECT_EQ(parsed.records[1].bytes.size(), 8u);

    // Another hack of the same game: other bytes, and another match, changed.
    Bytes other = WithOtherChanges(sample_rom::MakeSampleRom());
    // Changes match 1, while the patch changes matches 3 and 20, so the two hacks do not overlap
    // and both must survive.
    Put(other, rom::kChapter5TableOffset, {1, 2, 3, 4, 5, 6, 7, 8});
    // Building the expectation from `other` works because that hack leaves match 20 as in the
    // sample, so the XOR gives the same odds that the patch carries.
    Bytes expected = WithTableChanges(other);
    EXPECT_EQ(patch_applier::ApplyIps(other, patch), expected);
}

TEST(BpsPatch, ItsChecksumsVerifyAndAPatcherRefusesItOnAnyOtherRom)
{
    const Bytes patch = PatchOfTheTableChanges(PatchFormat::Bps);

    const patch_applier::AppliedBps applied = patch_applier::ApplyBps(sample_rom::MakeSampleRom(), patch);
    EXPECT_EQ(applied.refusal, "");
    EXPECT_EQ(applied.target, WithTableChanges(sample_rom::MakeSampleRom()));
    // The first ROM has the original's tables and differs only elsewhere; the second is the
    // patch's own target. Both are refused, so a BPS patch cannot be applied twice either.
    for (const Bytes& other :
         {WithOtherChanges(sample_rom::MakeSampleRom()), WithTableChanges(sample_rom::MakeSampleRom())}) {
        const patch_applier::AppliedBps refused = patch_applier::ApplyBps(other, patch);
        EXPECT_EQ(refused.target, std::nullopt);
        EXPECT_EQ(refused.refusal, "source checksum");
    }
}

// Exports the sample to CSV and edits two rows of it, so the import has 46 matches to read and two
// to change.
class ImportAsPatch : public testing::TestWithParam<PatchFormat> {
protected:
    void SetUp() override
    {
        rom_ = folder_.Write("rom.nes", sample_rom::MakeSampleRom());
        std::istringstream in;
        std::ostringstream csv, err;
        ASSERT_EQ(tables::Export(files_, {.romPath = rom_, .format = tables::Format::Csv}, {in, csv, err}),
                  tables::kDone);
        std::string text = csv.str();
        // Two rows edited as a spreadsheet would; the rest as exported.
        const auto replaceRow = [&text](const std::string& start, const std::string& row) {
            const std::size_t at = text.find("\r\n" + start) + 2;
            text.replace(at, text.find("\r\n", at) - at, row);
        };
        // The two rows mix the spellings an import takes: an offset with and without 0x, a monster
        // by name, as # with a hex number or left blank, and odds up to the byte limits 0 and 255.
        replaceRow("Chapter 5,3,", "Chapter 5,3,0x23EB4,Slime,1,#C8,2,,3,#10,4");
        replaceRow("Chapter 2,20,", "Chapter 2,20,62E57,King Slime,200,,0,Slime,7,#C9,255");
        input_ = folder_.Write("edited.csv", Bytes(text.begin(), text.end()));
    }

    TempFolder folder_;
    std::string rom_;
    std::string input_;
    platform::NativeFileSystem files_;
};

TEST_P(ImportAsPatch, WritesThePatchOfWhatTheImportWouldChangeAndLeavesTheRomAlone)
{
    const std::string patchPath = folder_.PathOf(NameOf(GetParam()));
    std::istringstream in;
    std::ostringstream out, err;
    ASSERT_EQ(tables::Import(files_,
                             {.romPath = rom_, .inputPath = input_, .patchPath = patchPath, .patchFormat = GetParam()},
                             {in, out, err}),
              tables::kDone)
        << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_NE(out.str().find("Chapter 5 match 3 at 23EB4: "), std::string::npos) << out.str();
    // The file's other 44 rows are as exported, so they do not count as changed.
    EXPECT_NE(out.str().find("2 of 46 matches changed in " + patchPath + "; " + rom_ + " not written\n"),
              std::string::npos)
        << out.str();
    EXPECT_EQ(ReadWholeFile(rom_), sample_rom::MakeSampleRom());

    // A second copy of the sample takes the same import directly. It serves as the reference, so
    // the expected bytes need not be spelled out here.
    const std::string imported = folder_.Write("imported.nes", sample_rom::MakeSampleRom());
    std::ostringstream importOut, importErr;
    ASSERT_EQ(tables::Import(files_, {.romPath = imported, .inputPath = input_}, {in, importOut, importErr}),
              tables::kDone);
    // Patching the sample must give the same ROM as importing into it.
    EXPECT_EQ(Applied(GetParam(), sample_rom::MakeSampleRom(), ReadWholeFile(patchPath)), ReadWholeFile(imported));
}

TEST_P(ImportAsPatch, OntoStandardOutputThePatchIsAllThereIsAndTheReportGoesToErrors)
{
    // The first run writes the patch to a file, which gives the bytes to hold the second run's
    // standard output against.
    const std::string patchPath = folder_.PathOf(NameOf(GetParam()));
    std::istringstream in;
    std::ostringstream toFile, toFileReport, out, err;
    ASSERT_EQ(tables::Import(files_,
                             {.romPath = rom_, .inputPath = input_, .patchPath = patchPath, .patchFormat = GetParam()},
                             {in, toFileReport, toFile}),
              tables::kDone);
    ASSERT_EQ(
        tables::Import(files_, {.romPath = rom_, .inputPath = input_, .patchPath = "-", .patchFormat = GetParam()},
                       {in, out, err}),
        tables::kDone)
        << err.str();
    const Bytes patch = ReadWholeFile(patchPath);
    // Compares the whole stream, so a single report line mixed into the patch would fail. Building
    // the string from a range keeps any zero bytes.
    EXPECT_EQ(out.str(), std::string(patch.begin(), patch.end()));
    EXPECT_NE(err.str().find("2 of 46 matches changed in the patch; " + rom_ + " not written\n"), std::string::npos)
        << err.str();
}

TEST_P(ImportAsPatch, ABadFileOrAnOutputOntoItsInputsWritesNoPatch)
{
    const std::string patchPath = folder_.PathOf(NameOf(GetParam()));
    // One line that is not the header of a table, so the import stops at bad input before there is
    // a patch to write.
    const std::string bad = folder_.Write("bad.csv", {'x', '\n'});
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(
        tables::Import(files_, {.romPath = rom_, .inputPath = bad, .patchPath = patchPath, .patchFormat = GetParam()},
                       {in, out, err}),
        tables::kBadInput);
    // The output is named as the ROM and then as the import file; both must be refused as bad
    // usage and keep their bytes.
    for (const std::string& output : {rom_, input_}) {
        const Bytes before = ReadWholeFile(output);
        EXPECT_EQ(tables::Import(files_,
                                 {.romPath = rom_, .inputPath = input_, .patchPath = output, .patchFormat = GetParam()},
                                 {in, out, err}),
                  tables::kBadUsage);
        EXPECT_EQ(ReadWholeFile(output), before);
    }
    // Lists just the three files the test itself wrote: neither the bad input nor the refused
    // outputs left a patch or a stray file.
    EXPECT_EQ(folder_.Entries(), (std::set<std::string>{"bad.csv", "edited.csv", "rom.nes"}));
}

INSTANTIATE_TEST_SUITE_P(Formats, ImportAsPatch, testing::Values(PatchFormat::Ips, PatchFormat::Bps),
                         [](const testing::TestParamInfo<PatchFormat>& info) {
                             return info.param == PatchFormat::Ips ? "Ips" : "Bps";
                         });

}  // namespace
