// Runs every benchmark with repetitions in random interleaved order, so that slow drift
// of the machine touches an operation and its floor alike, then prints the comparisons.
// Flags given on the command line override these defaults.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "comparison_report.h"
#include "logic_bench.h"

namespace {

const std::vector<bench::Comparison> kComparisons = {
    {"Logic/PathCheck/accepted", "Floor/PathCheck/accepted", bench::Measure::Ratio, 1.5},
    {"Logic/PathCheck/missing", "Floor/PathCheck/missing", bench::Measure::Ratio, 1.5},
    {"Logic/PathCheck/tooShort", "Floor/PathCheck/tooShort", bench::Measure::Ratio, 1.5},
    {"Logic/Save", "Floor/Save", bench::Measure::Ratio, 1.5},
};

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments = {
        argv[0],
        "--benchmark_repetitions=10",
        "--benchmark_enable_random_interleaving=true",
        "--benchmark_display_aggregates_only=true",
    };
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    int count = static_cast<int>(pointers.size());

    benchmark::Initialize(&count, pointers.data());
    if (benchmark::ReportUnrecognizedArguments(count, pointers.data())) return 1;

    bench::RegisterLogicBenchmarks();
    bench::ComparisonReporter reporter(kComparisons);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.AnyFailed() ? 1 : 0;
}
