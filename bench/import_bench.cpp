#include "import_bench.h"

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "harness/temp_folder.h"
#include "platform/native_file_system.h"
#include "sample_rom/sample_rom.h"
#include "tables/command_types.h"
#include "tables/commands.h"
#include "tables/match_table.h"

namespace bench {
namespace {

// Every match of both tables as CSV; the first `changing` matches get odds `odds` for
// each contender, the others keep the odds 0 that no sample record has.
std::string TablesText(int changing, int odds)
{
    std::string text = "table,match,monster1,odds1,monster2,odds2,monster3,odds3,monster4,odds4\n";
    int index = 0;
    for (const rom::TableLayout& table : rom::kTables) {
        for (int number = 1; number <= table.recordCount; ++number, ++index) {
            const std::string value = std::to_string(index < changing ? odds : 0);
            text += std::string(table.name) + "," + std::to_string(number);
            for (int k = 0; k < 4; ++k) text += ",Slime," + value;
            text += "\n";
        }
    }
    return text;
}

// `text` followed by rows of empty fields, as a spreadsheet writes for rows left blank, up
// to the largest input an import reads: a file of that size with no problem in it.
std::string PaddedToLargest(std::string text)
{
    const std::string blankRow = std::string(9, ',') + "\n";
    while (text.size() + blankRow.size() <= tables::kLargestInput) text += blankRow;
    return text;
}

// A ROM and two inputs that differ in `changing` matches: importing them in turn changes
// exactly that many records each time. `largest`: each input padded to the largest size.
struct ImportFiles {
    ImportFiles(const harness::TempFolder& folder, int changing, bool largest)
    {
        const std::string name = std::to_string(changing) + (largest ? "-largest" : "");
        rom = folder.Write("import" + name + ".nes", sample_rom::MakeSampleRom());
        for (int k = 0; k < 2; ++k) {
            const std::string tables = TablesText(changing, k + 1);
            const std::string text = largest ? PaddedToLargest(tables) : tables;
            inputs[k] = folder.Write("import" + name + "-" + std::to_string(k) + ".csv", {text.begin(), text.end()});
        }
    }
    std::string rom;
    std::array<std::string, 2> inputs;
};

void RunImport(benchmark::State& state, int changing, bool largest = false)
{
    static const harness::TempFolder folder;
    const ImportFiles files(folder, changing, largest);
    platform::NativeFileSystem fileSystem;
    std::istringstream in;
    std::ostringstream ignored;
    // The first import changes every match from the sample's records; from then on, only
    // those that differ between the inputs.
    tables::Import(fileSystem, {.romPath = files.rom, .inputPath = files.inputs[1]}, {in, ignored, ignored});
    const std::string expected = std::to_string(changing) + " of 46 matches changed\n";
    std::size_t next = 0;
    bool ok = true;
    for (auto _ : state) {
        std::ostringstream out, err;
        ok &= tables::Import(fileSystem, {.romPath = files.rom, .inputPath = files.inputs[next]}, {in, out, err}) ==
              tables::kDone;
        ok &= out.str().ends_with(expected);
        next ^= 1;
    }
    if (!ok) state.SkipWithError("an import failed or changed another number of matches");
}

void ImportOneChanged(benchmark::State& state) { RunImport(state, 1); }
void ImportAllChanged(benchmark::State& state) { RunImport(state, 46); }
void ImportLargest(benchmark::State& state) { RunImport(state, 1, true); }

}  // namespace

void RegisterImportBenchmarks()
{
    benchmark::RegisterBenchmark("Import/1 changed", ImportOneChanged)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Import/46 changed", ImportAllChanged)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Import/1 MiB, 1 changed", ImportLargest)->Unit(benchmark::kMicrosecond);
}

}  // namespace bench
