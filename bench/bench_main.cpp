// Runs every benchmark with repetitions in random interleaved order, so that slow drift
// of the machine touches an operation and its floor alike, then prints the comparisons.
// Flags given on the command line override these defaults. The window benchmarks run
// on Qt's offscreen platform, so no display is needed.
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>

#include <benchmark/benchmark.h>

#include "app/qt/application.h"
#include "comparison_report.h"
#include "import_bench.h"
#include "logic_bench.h"
#include "window_bench.h"

namespace {

// Both names must match the registered names character for character, because results are looked
// up by name. A Ratio limit is a plain factor: 1.2 for Logic/Save allows 120 µs against a floor of
// 100 µs. An Excess limit is in microseconds, so 30000 allows the largest import 30 ms more.
const std::vector<bench::Comparison> kComparisons = {
    {"Logic/PathCheck/accepted", "Floor/PathCheck/accepted+type", bench::Measure::Ratio, 1.15},
    {"Logic/PathCheck/accepted", "Floor/PathCheck/accepted", bench::Measure::Ratio, std::nullopt},
    {"Floor/PathCheck/accepted+type", "Floor/PathCheck/accepted", bench::Measure::Excess, std::nullopt},
    {"Logic/PathCheck/missing", "Floor/PathCheck/missing+type", bench::Measure::Ratio, 1.5},
    {"Logic/PathCheck/missing", "Floor/PathCheck/missing", bench::Measure::Ratio, std::nullopt},
    {"Logic/PathCheck/tooShort", "Floor/PathCheck/tooShort+type", bench::Measure::Ratio, 1.5},
    {"Logic/PathCheck/tooShort", "Floor/PathCheck/tooShort", bench::Measure::Ratio, std::nullopt},
    {"Logic/Save", "Floor/Save", bench::Measure::Ratio, 1.2},
    {"Logic/Save", "Floor/Save+lock", bench::Measure::Ratio, std::nullopt},
    {"Floor/Save+lock", "Floor/Save", bench::Measure::Excess, std::nullopt},
    {"Import/46 changed", "Import/1 changed", bench::Measure::Ratio, 1.5},
    {"Import/1 MiB, 1 changed", "Import/1 changed", bench::Measure::Excess, 30000},
    {"Window/PathCheck/accepted", "Logic/PathCheck/accepted", bench::Measure::Excess, 20},
    {"Window/PathCheck/accepted+paint", "Logic/PathCheck/accepted", bench::Measure::Excess, std::nullopt},
};

}  // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt is told of the program name alone, so the benchmark flags in argv stay in place for the
    // list below. QApplication keeps a reference to this count, which must therefore outlive it.
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    app::ApplyApplicationDefaults();

    std::vector<std::string> arguments = {
        argv[0],
        "--benchmark_repetitions=10",
        "--benchmark_enable_random_interleaving=true",
        "--benchmark_display_aggregates_only=true",
        "--benchmark_min_time=0.1",
    };
    // Flags are parsed in order and a later one wins, so the user's go after the defaults.
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    std::vector<char*> pointers;
    // The pointers refer to the strings' own buffers, so the argument list must not grow or change
    // from here on.
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    int count = static_cast<int>(pointers.size());

    // Initialize takes out the flags it knows and lowers the count. Anything left beyond the
    // program name, such as a misspelt flag, ends the program with status 1 before a benchmark
    // runs.
    benchmark::Initialize(&count, pointers.data());
    if (benchmark::ReportUnrecognizedArguments(count, pointers.data())) return 1;

    bench::RegisterLogicBenchmarks();
    bench::RegisterImportBenchmarks();
    bench::RegisterWindowBenchmarks();
    bench::ComparisonReporter reporter(kComparisons);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.AnyFailed() ? 1 : 0;
}
