/*
 * Gathers benchmark times while the library reports them and prints the comparison table at the
 * end. ReportContext records the starting conditions, ReportRuns files each run's time under its
 * benchmark's name, and Finalize looks up both names of every comparison through MedianMicros.
 * Each override also calls the ConsoleReporter version, which keeps the library's own output.
 */
#include "comparison_report.h"

#include <algorithm>
#include <cstdio>

#include "run_conditions.h"

namespace bench {
namespace {

double Micros(const benchmark::BenchmarkReporter::Run& run)
{
    // The adjusted time is per iteration in the run's own unit, and the multiplier is that unit's
    // count per second: 2.5 ms / 1e3 * 1e6 = 2500 us.
    return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e6;
}

// Sorts its own copy, so the caller's order is kept. The values must not be empty, or middle - 1
// would wrap around. For {4, 1, 3, 2}, middle is 2 and the result is (2 + 3) / 2 = 2.5.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

ComparisonReporter::ComparisonReporter(std::vector<Comparison> comparisons) : comparisons_(std::move(comparisons)) {}

bool ComparisonReporter::ReportContext(const Context& context)
{
    startTime_ = UtcTimeNow();
    startLoad_ = LoadAverageNow();
    return ConsoleReporter::ReportContext(context);
}

void ComparisonReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // A run that stopped with an error has no usable time, so it only sets the flag that main
        // turns into the exit status.
        if (run.error_occurred) {
            anyFailed_ = true;
            continue;
        }
        const std::string& name = run.run_name.function_name;
        if (run.run_type == Run::RT_Iteration) {
            iterationMicros_[name].push_back(Micros(run));
        } else if (run.aggregate_name == "median") {
            medianMicros_[name] = Micros(run);
        }
    }
}

double ComparisonReporter::MedianMicros(const std::string& name) const
{
    // The library's median is preferred. Without one, as with a single repetition, it is computed
    // from the stored runs; an entry there exists only once a time was pushed, so Median never
    // gets an empty list.
    if (const auto found = medianMicros_.find(name); found != medianMicros_.end()) return found->second;
    if (const auto found = iterationMicros_.find(name); found != iterationMicros_.end()) {
        return Median(found->second);
    }
    return -1;
}

void ComparisonReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::FILE* out = stdout;
    std::fprintf(out, "\nMedian wall time per operation, against its reference\n");
    std::fprintf(out, "%-32s %10s  %-28s %10s %12s %10s\n", "operation", "us", "reference", "us", "measure", "target");
    for (const Comparison& c : comparisons_) {
        const double operation = MedianMicros(c.operation);
        const double reference = MedianMicros(c.reference);
        // Skips the row when either side has no time, for instance when a command-line filter left
        // it out.
        if (operation < 0 || reference < 0) continue;
        const bool ratio = c.measure == Measure::Ratio;
        const double value = ratio ? operation / reference : operation - reference;
        char measured[32];
        char target[32] = "-";
        // With 30 us against 20 us, a ratio prints as "1.50x" and an excess as "+10.00 us".
        std::snprintf(measured, sizeof measured, ratio ? "%.2fx" : "%+.2f us", value);
        const char* verdict = "";
        if (c.limit) {
            std::snprintf(target, sizeof target, ratio ? "<= %.2fx" : "<= +%.0f us", *c.limit);
            // A value equal to the limit is met. A missed limit is only printed and leaves
            // anyFailed_ alone.
            verdict = value <= *c.limit ? "met" : "MISSED";
        }
        std::fprintf(out, "%-32s %10.2f  %-28s %10.2f %12s %10s  %s\n", c.operation.c_str(), operation,
                     c.reference.c_str(), reference, measured, target, verdict);
    }
    std::fprintf(out, "Measured %s on %s\n", startTime_.c_str(), MachineAndCpus().c_str());
    const double endLoad = LoadAverageNow();
    if (startLoad_ >= 0 && endLoad >= 0) {
        std::fprintf(out, "Load average (1 minute) %.2f at the start, %.2f at the end\n", startLoad_, endLoad);
    }
    std::fflush(out);
}

}  // namespace bench
