// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A console reporter that also prints each benchmark's time as a ratio
// against a baseline measured in the same run, so that figures from
// different machines can be compared.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tessavue::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Each pair: a benchmark name and the name of its baseline.
    // Plain lines, counters as name=value, as the library's own reporter
    // prints them by default: what scripts/bench.sh reads.
    explicit RatioReporter(std::vector<std::pair<std::string, std::string>> pairs)
        : ConsoleReporter(OO_None), pairs_(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                times_[run.benchmark_name()] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nRatios against the baseline measured in this run:\n");
        for (const auto& [name, baseline] : pairs_) {
            const auto it = times_.find(name);
            const auto base = times_.find(baseline);
            if (it != times_.end() && base != times_.end() && base->second > 0) {
                std::printf("  %-40s %6.2f x %s\n", name.c_str(), it->second / base->second,
                            baseline.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::string>> pairs_;
    std::map<std::string, double> times_;
};

// Runs the registered benchmarks with a RatioReporter.
inline int runWithRatios(int argc, char** argv,
                         std::vector<std::pair<std::string, std::string>> pairs) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace tessavue::bench
