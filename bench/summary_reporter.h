#pragma once
// Console output as usual, plus each benchmark's time per iteration, for a summary after the run.
// With --benchmark_repetitions the summary uses the median of the repetitions: on a busy machine
// the last or the mean repetition swings with whatever else runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0) continue;
            if (run.run_type == Run::RT_Iteration) m_seconds[run.run_name.str()].push_back(run.GetAdjustedRealTime());
            else if (run.aggregate_name == "median") m_medians[run.run_name.str()] = run.GetAdjustedRealTime();  // only aggregates reported
        }
    }
    double Time(const std::string& name) const {  // median over the repetitions; 0 when that benchmark did not run
        if (auto median = m_medians.find(name); median != m_medians.end()) return median->second;
        auto found = m_seconds.find(name);
        if (found == m_seconds.end() || found->second.empty()) return 0;
        std::vector<double> t = found->second;
        std::sort(t.begin(), t.end());
        const size_t n = t.size();
        return n % 2 ? t[n / 2] : 0.5 * (t[n / 2 - 1] + t[n / 2]);
    }

private:
    std::map<std::string, std::vector<double>> m_seconds;
    std::map<std::string, double> m_medians;
};
