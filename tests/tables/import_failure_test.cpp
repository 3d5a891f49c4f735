// An import's writing: one open file, one write for each run of records that follow each
// other in the file, and one flush; and when a write or the flush fails part-way, every record written gets its old bytes back, the messages say exactly what
// was written and put back, and the failure ends with status 3.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "harness/case_name.h"
#include "harness/host_skips.h"
#include "harness/pass_through_file_system.h"
#include "harness/temp_folder.h"
#include "harness/unprivileged.h"
#include "platform/native_file_system.h"
#include "platform/platform_error.h"
#include "rom/rom_layout.h"
#include "sample_rom/sample_rom.h"
#include "tables/commands.h"

namespace {

using harness::ReadWholeFile;
using harness::TempFolder;

// The real file system with the faults of a disk that fills up or fails for a moment:
// writes that fail or stop short, flushes that fail. It notes every call through a handle
// (O open, L lock, W write, F flush, C close).
class FailingDisk final : public harness::PassThroughFileSystem {
public:
    // Writes from the `failFrom`th (counting from 1) to the `failUntil`th fail.
    int failFrom = 0;
    int failUntil = 0;
    // That write puts only its first `shortTakes` bytes in.
    int shortWrite = 0;
    std::size_t shortTakes = 4;
    // So many flushes fail, from the first.
    int failingFlushes = 0;
    std::string calls;
    struct Write {
        std::int64_t offset;
        std::size_t asked;
        std::size_t taken;
        friend bool operator==(const Write&, const Write&) = default;
    };
    // Each write: where, how many bytes it was asked to write and how many it put in.
    std::vector<Write> writes;

    std::optional<platform::OpenedFile> Open(const std::string& path, platform::FileAccess access) override
    {
        calls += 'O';
        return PassThroughFileSystem::Open(path, access);
    }
    bool TryLock(platform::FileHandle file) override
    {
        calls += 'L';
        return PassThroughFileSystem::TryLock(file);
    }
    std::size_t WriteAt(platform::FileHandle file, std::int64_t offset, std::span<const std::uint8_t> bytes) override
    {
        calls += 'W';
        writes.push_back({offset, bytes.size(), 0});
        ++writes_;
        if (writes_ >= failFrom && writes_ <= failUntil) {
            throw platform::PlatformError(platform::FailureReason::InputOutput, "No space left on device");
        }
        writes.back().taken =
            PassThroughFileSystem::WriteAt(file, offset, writes_ == shortWrite ? bytes.first(shortTakes) : bytes);
        return writes.back().taken;
    }
    void Flush(platform::FileHandle file) override
    {
        calls += 'F';
        if (flushes_++ < failingFlushes) {
            throw platform::PlatformError(platform::FailureReason::InputOutput, "Input/output error");
        }
        PassThroughFileSystem::Flush(file);
    }
    void Close(platform::FileHandle file) override
    {
        calls += 'C';
        PassThroughFileSystem::Close(file);
    }

private:
    int writes_ = 0;
    int flushes_ = 0;
};

using rom::TableId;

struct Row {
    TableId table;
    int number;
};

// The matches an import changes, each the `k`th (from 0) of its input getting four Slimes
// at odds k + 1, which no sample record has. Three changes in two runs of records that
// follow each other in the file: Chapter 5 matches 1 and 2, and Chapter 2 match 1.
const std::vector<Row> kThree = {{TableId::Chapter5, 1}, {TableId::Chapter5, 2}, {TableId::Chapter2, 1}};
// Five in three runs: Chapter 5 matches 1 to 3, its match 5 apart from them, and the other
// table's last match.
const std::vector<Row> kRuns = {{TableId::Chapter5, 1},
                                {TableId::Chapter5, 2},
                                {TableId::Chapter5, 3},
                                {TableId::Chapter5, 5},
                                {TableId::Chapter2, rom::kChapter2RecordCount}};

std::string InputOf(const std::vector<Row>& rows)
{
    std::string text = "table,match,monster1,odds1,monster2,odds2,monster3,odds3,monster4,odds4\n";
    for (std::size_t k = 0; k < rows.size(); ++k) {
        text += std::string(rom::LayoutOf(rows[k].table).name) + "," + std::to_string(rows[k].number);
        for (int c = 0; c < rom::kContenderCount; ++c) text += ",Slime," + std::to_string(k + 1);
        text += "\n";
    }
    return text;
}

// The sample image with the first `imported[k]` bytes of the `k`th row's imported record.
std::vector<std::uint8_t> SampleWith(const std::vector<Row>& rows, const std::vector<std::size_t>& imported)
{
    std::vector<std::uint8_t> rom = sample_rom::MakeSampleRom();
    for (std::size_t k = 0; k < imported.size(); ++k) {
        const std::size_t at = static_cast<std::size_t>(rom::OffsetOf(rows[k].table, rows[k].number));
        const auto odds = static_cast<std::uint8_t>(k + 1);
        const std::vector<std::uint8_t> record = {0, 0, 0, 0, odds, odds, odds, odds};
        std::copy_n(record.begin(), imported[k], rom.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return rom;
}

struct Outcome {
    int status;
    std::string out;
    std::string err;
    std::vector<std::uint8_t> rom;
    std::string romPath;
};

Outcome ImportOf(platform::FileSystem& files, const std::vector<Row>& rows)
{
    TempFolder folder;
    const std::string rom = folder.Write("rom.nes", sample_rom::MakeSampleRom());
    const std::string text = InputOf(rows);
    const std::string input = folder.Write("in.csv", std::vector<std::uint8_t>(text.begin(), text.end()));
    std::istringstream in;
    std::ostringstream out, err;
    const int status = tables::Import(files, {.romPath = rom, .inputPath = input}, {in, out, err});
    return {status, out.str(), err.str(), ReadWholeFile(rom), rom};
}

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The last line of what the import printed on standard output.
std::string Summary(const std::string& out)
{
    const std::size_t start = out.rfind('\n', out.size() - 2);
    return out.substr(start == std::string::npos ? 0 : start + 1);
}

struct NormalCase {
    const char* name;
    const std::vector<Row>* rows;
    std::vector<FailingDisk::Write> writes;
    std::function<void(FailingDisk&)> fault = [](FailingDisk&) {};
};

TEST(ImportFailure, ANormalImportOpensTheRomOnceLocksItWritesItsRunsAndFlushesOnce)
{
    const std::vector<NormalCase> cases = {
        {"three changes", &kThree, {{0x23EA4, 16, 16}, {0x62DBF, 8, 8}}},
        {"five changes", &kRuns, {{0x23EA4, 24, 24}, {0x23EC4, 8, 8}, {0x62E57, 8, 8}}},
        // A write may take less than it was given; one that stopped between two records is
        // no failure while the next write takes the rest.
        {"five changes, the first write stopping between two records",
         &kRuns,
         {{0x23EA4, 24, 16}, {0x23EB4, 8, 8}, {0x23EC4, 8, 8}, {0x62E57, 8, 8}},
         [](FailingDisk& d) {
             d.shortWrite = 1;
             d.shortTakes = 16;
         }},
    };
    for (const NormalCase& c : cases) {
        FailingDisk files;
        c.fault(files);
        const Outcome outcome = ImportOf(files, *c.rows);
        EXPECT_EQ(outcome.status, tables::kDone) << c.name << ": " << outcome.err;
        EXPECT_EQ(files.calls, "OL" + std::string(c.writes.size(), 'W') + "FC") << c.name;
        EXPECT_EQ(files.writes, c.writes) << c.name;
        EXPECT_EQ(Summary(outcome.out),
                  std::to_string(c.rows->size()) + " of " + std::to_string(c.rows->size()) + " matches changed\n")
            << c.name;
        EXPECT_EQ(outcome.rom, SampleWith(*c.rows, std::vector<std::size_t>(c.rows->size(), 8))) << c.name;
    }
}

struct FailureCase {
    const char* name;
    const std::vector<Row>* rows;
    std::function<void(FailingDisk&)> fault;
    // The lines printed, each after "vorl-tables: ROM: "; one that ends in "*" stands for
    // any line that begins with what comes before the "*".
    std::vector<std::string> messages;
    std::string summary;
    std::string calls;
    // How many bytes of each row's imported record the ROM holds afterwards, from the first
    // row; the rows after those listed, none.
    std::vector<std::size_t> imported;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class ImportFailureCase : public testing::TestWithParam<FailureCase> {};

TEST_P(ImportFailureCase, SaysExactlyWhatWasWrittenAndWhatWasPutBack)
{
    const FailureCase& c = GetParam();
    FailingDisk files;
    c.fault(files);
    const Outcome outcome = ImportOf(files, *c.rows);
    EXPECT_EQ(outcome.status, tables::kFileFailure);
    const std::vector<std::string> lines = LinesOf(outcome.err);
    ASSERT_EQ(lines.size(), c.messages.size()) << outcome.err;
    const std::string about = "vorl-tables: " + outcome.romPath + ": ";
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string& expected = c.messages[k];
        if (expected.ends_with('*')) {
            EXPECT_TRUE(lines[k].starts_with(about + expected.substr(0, expected.size() - 1))) << lines[k];
        } else {
            EXPECT_EQ(lines[k], about + expected);
        }
    }
    EXPECT_EQ(Summary(outcome.out), c.summary);
    EXPECT_EQ(files.calls, c.calls);
    EXPECT_EQ(outcome.rom, SampleWith(*c.rows, c.imported));
    // Each write goes where no write went before, or is a putting back of bytes that earlier
    // writes put in, all of them: never past where a short write stopped.
    std::set<std::int64_t> taken;
    for (const FailingDisk::Write& write : files.writes) {
        std::size_t before = 0;
        for (std::size_t k = 0; k < write.asked; ++k)
            before += taken.count(write.offset + static_cast<std::int64_t>(k));
        EXPECT_TRUE(before == 0 || before == write.asked)
            << "a write of " << write.asked << " bytes at " << write.offset << " over " << before << " written before";
        for (std::size_t k = 0; k < write.taken; ++k) taken.insert(write.offset + static_cast<std::int64_t>(k));
    }
}

const std::string kPutBack = "the ROM is as it was";
const std::string kNotPutBack = "not put back, holds the imported record: ";

// Calls: O open, L lock, then the writes of the runs, and after a failure one write for each
// record to put back and the flush of what was put back; F flush, C close.
const std::vector<FailureCase> kFailureCases = {
    {"the first write fails",
     &kThree,
     [](FailingDisk& d) { d.failFrom = d.failUntil = 1; },
     {"cannot write Chapter 5 match 1: No space left on device", "nothing was written; the ROM is as it was"},
     "0 of 3 matches changed\n",
     "OLWC",
     {}},
    {"the last write fails",
     &kThree,
     [](FailingDisk& d) { d.failFrom = d.failUntil = 2; },
     {"cannot write Chapter 2 match 1: No space left on device",
      "written and put back: Chapter 5 match 1, Chapter 5 match 2", kPutBack},
     "0 of 3 matches changed\n",
     "OLWWWWFC",
     {}},
    {"a write stops short in the last record of a run",
     &kThree,
     [](FailingDisk& d) {
         d.shortWrite = 1;
         d.shortTakes = 12;
     },
     {"cannot write Chapter 5 match 2: the file took only 4 of 8 bytes",
      "written and put back: Chapter 5 match 1, Chapter 5 match 2 (in part)", kPutBack},
     "0 of 3 matches changed\n",
     "OLWWWFC",
     {}},
    {"the disk takes nothing more from the second write on",
     &kThree,
     [](FailingDisk& d) {
         d.failFrom = 2;
         d.failUntil = 100;
     },
     {"cannot write Chapter 2 match 1: No space left on device", kNotPutBack + "Chapter 5 match 1 at 23EA4: *",
      kNotPutBack + "Chapter 5 match 2 at 23EAC: *"},
     "2 of 3 matches changed\n",
     "OLWWWWFC",
     {8, 8}},
    {"the flush fails",
     &kThree,
     [](FailingDisk& d) { d.failingFlushes = 1; },
     {"cannot put the 3 written matches onto the disk: Input/output error",
      "written and put back: Chapter 5 match 1, Chapter 5 match 2, Chapter 2 match 1", kPutBack},
     "0 of 3 matches changed\n",
     "OLWWFWWWFC",
     {}},
    {"the flush fails, and again after putting back",
     &kThree,
     [](FailingDisk& d) { d.failingFlushes = 2; },
     {"cannot put the 3 written matches onto the disk: Input/output error",
      "written and put back: Chapter 5 match 1, Chapter 5 match 2, Chapter 2 match 1",
      "what was put back may not be on the disk: Input/output error"},
     "0 of 3 matches changed\n",
     "OLWWFWWWFC",
     {}},
    {"a write stops short inside the first record of a run",
     &kRuns,
     [](FailingDisk& d) {
         d.shortWrite = 1;
         d.shortTakes = 4;
     },
     {"cannot write Chapter 5 match 1: the file took only 4 of 8 bytes",
      "written and put back: Chapter 5 match 1 (in part)", kPutBack},
     "0 of 5 matches changed\n",
     "OLWWFC",
     {}},
    {"a write stops short at a record boundary inside a run, and the next one fails",
     &kRuns,
     [](FailingDisk& d) {
         d.shortWrite = 1;
         d.shortTakes = 16;
         d.failFrom = d.failUntil = 2;
     },
     {"cannot write Chapter 5 match 3: No space left on device",
      "written and put back: Chapter 5 match 1, Chapter 5 match 2", kPutBack},
     "0 of 5 matches changed\n",
     "OLWWWWFC",
     {}},
    {"a write stops short inside the last record of a run of three",
     &kRuns,
     [](FailingDisk& d) {
         d.shortWrite = 1;
         d.shortTakes = 20;
     },
     {"cannot write Chapter 5 match 3: the file took only 4 of 8 bytes",
      "written and put back: Chapter 5 match 1, Chapter 5 match 2, Chapter 5 match 3 (in part)", kPutBack},
     "0 of 5 matches changed\n",
     "OLWWWWFC",
     {}},
    {"the write of a record apart from the run before it stops short",
     &kRuns,
     [](FailingDisk& d) {
         d.shortWrite = 2;
         d.shortTakes = 4;
     },
     {"cannot write Chapter 5 match 5: the file took only 4 of 8 bytes",
      "written and put back: Chapter 5 match 1, Chapter 5 match 2, Chapter 5 match 3, Chapter 5 match 5 (in part)",
      kPutBack},
     "0 of 5 matches changed\n",
     "OLWWWWWWFC",
     {}},
    {"the write of a record apart from the run before it takes nothing",
     &kRuns,
     [](FailingDisk& d) {
         d.shortWrite = 2;
         d.shortTakes = 0;
     },
     {"cannot write Chapter 5 match 5: the file took only 0 of 8 bytes",
      "written and put back: Chapter 5 match 1, Chapter 5 match 2, Chapter 5 match 3", kPutBack},
     "0 of 5 matches changed\n",
     "OLWWWWWFC",
     {}},
    {"the middle write fails",
     &kRuns,
     [](FailingDisk& d) { d.failFrom = d.failUntil = 2; },
     {"cannot write Chapter 5 match 5: No space left on device",
      "written and put back: Chapter 5 match 1, Chapter 5 match 2, Chapter 5 match 3", kPutBack},
     "0 of 5 matches changed\n",
     "OLWWWWWFC",
     {}},
    {"the write into the other table fails",
     &kRuns,
     [](FailingDisk& d) { d.failFrom = d.failUntil = 3; },
     {"cannot write Chapter 2 match 20: No space left on device",
      "written and put back: Chapter 5 match 1, Chapter 5 match 2, Chapter 5 match 3, Chapter 5 match 5", kPutBack},
     "0 of 5 matches changed\n",
     "OLWWWWWWWFC",
     {}},
    {"a run stops short inside a record and nothing can be put back",
     &kRuns,
     [](FailingDisk& d) {
         d.shortWrite = 1;
         d.shortTakes = 12;
         d.failFrom = 2;
         d.failUntil = 100;
     },
     {"cannot write Chapter 5 match 2: the file took only 4 of 8 bytes", kNotPutBack + "Chapter 5 match 1 at 23EA4: *",
      kNotPutBack + "Chapter 5 match 2 at 23EAC: *"},
     "2 of 5 matches changed\n",
     "OLWWWFC",
     {8, 4}},
    {"the flush fails and one record of a run cannot be put back",
     &kRuns,
     [](FailingDisk& d) {
         d.failingFlushes = 1;
         d.failFrom = d.failUntil = 5;
     },
     {"cannot put the 5 written matches onto the disk: Input/output error",
      "written and put back: Chapter 5 match 1, Chapter 5 match 3, Chapter 5 match 5, Chapter 2 match 20",
      kNotPutBack + "Chapter 5 match 2 at 23EAC: *"},
     "1 of 5 matches changed\n",
     "OLWWWFWWWWWFC",
     {0, 8}},
};

INSTANTIATE_TEST_SUITE_P(Faults, ImportFailureCase, testing::ValuesIn(kFailureCases), harness::CaseName());

TEST(ImportFailure, AReadOnlyRomIsLeftAsItWas)
{
    VORL_SKIP_WITHOUT_PROCESSES();
    TempFolder folder;
    const std::string rom = folder.Write("rom.nes", sample_rom::MakeSampleRom());
    const std::string text = InputOf(kThree);
    const std::string input = folder.Write("in.csv", std::vector<std::uint8_t>(text.begin(), text.end()));
    harness::MakeReadOnly(rom);
    // As a user whom the permissions bind.
    const bool refused = harness::RunUnprivileged([&] {
        platform::NativeFileSystem files;
        std::istringstream in;
        std::ostringstream out, err;
        const int status = tables::Import(files, {.romPath = rom, .inputPath = input}, {in, out, err});
        return status == tables::kFileFailure &&
               err.str().starts_with("vorl-tables: " + rom + ": cannot write Chapter 5 match 1");
    });
    EXPECT_TRUE(refused);
    EXPECT_EQ(ReadWholeFile(rom), sample_rom::MakeSampleRom());
}

}  // namespace
