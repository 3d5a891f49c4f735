// After Google Benchmark's own table, a summary of each operation against its
// reference: the ratio to the floor of bare system calls, or the time it adds to
// another operation, closed by when, where and at what load it was measured. It
// reports; it never fails a run.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

enum class Measure {
    Ratio,   // operation / reference; the limit is the highest acceptable ratio
    Excess,  // operation - reference; the limit is the most microseconds it may add
};

struct Comparison {
    std::string operation;
    std::string reference;
    Measure measure;
    std::optional<double> limit;  // none for a figure shown for information
};

class ComparisonReporter final : public benchmark::ConsoleReporter {
public:
    explicit ComparisonReporter(std::vector<Comparison> comparisons);

    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    // Whether any benchmark stopped with an error, such as a floor call that failed or
    // an operation that did not end in the state it should.
    bool AnyFailed() const { return anyFailed_; }

private:
    // Median wall time per iteration in microseconds, or a negative value when the
    // benchmark did not run.
    double MedianMicros(const std::string& name) const;

    std::vector<Comparison> comparisons_;
    std::map<std::string, std::vector<double>> iterationMicros_;
    std::map<std::string, double> medianMicros_;
    bool anyFailed_ = false;
    std::string startTime_;
    double startLoad_ = -1;
};

}  // namespace bench
