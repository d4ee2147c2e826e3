#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// The console report, followed by ratios of median times between benchmarks of the same run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Ratio {
        std::string numerator;
        std::string denominator;
        std::string meaning;
    };

    explicit RatioReporter(std::vector<Ratio> ratios) : ratios_(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run>& runs) override;
    void PrintRatios() const;

private:
    std::vector<Ratio> ratios_;
    std::map<std::string, double> medianNs_;  // per benchmark: the median, else the mean time
};

}  // namespace bench
