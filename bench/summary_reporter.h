#pragma once
// Console output as usual, plus each benchmark's time per iteration, for a summary after the run.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0 || run.run_type != Run::RT_Iteration) continue;
            m_seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }
    double Time(const std::string& name) const {  // 0 when that benchmark did not run
        auto found = m_seconds.find(name);
        return found == m_seconds.end() ? 0 : found->second;
    }

private:
    std::map<std::string, double> m_seconds;
};
