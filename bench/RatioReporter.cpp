#include "RatioReporter.h"

#include <cstdio>

namespace bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred) {
            continue;
        }
        const std::string name = run.run_name.function_name;
        const double ns = run.GetAdjustedRealTime() *
                          benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                          benchmark::GetTimeUnitMultiplier(run.time_unit);
        const bool isMedian = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        const bool isPlain = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        if (isMedian || (isPlain && !medianNs_.count(name))) {
            medianNs_[name] = ns;
        }
    }
}

void RatioReporter::PrintRatios() const {
    std::printf("\n");
    for (const Ratio& ratio : ratios_) {
        const auto top = medianNs_.find(ratio.numerator);
        const auto bottom = medianNs_.find(ratio.denominator);
        if (top == medianNs_.end() || bottom == medianNs_.end()) {
            continue;
        }
        std::printf("%-12s %9.1f us   %-12s %9.1f us   %s / %s = %.2f (%s)\n",
                    ratio.numerator.c_str(), top->second / 1000, ratio.denominator.c_str(),
                    bottom->second / 1000, ratio.numerator.c_str(), ratio.denominator.c_str(),
                    top->second / bottom->second, ratio.meaning.c_str());
    }
}

}  // namespace bench
