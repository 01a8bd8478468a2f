#pragma once
// The main of a benchmark program whose figures are the time per iteration of some of its
// benchmarks: runs them all, then prints "figure <name> <value> <unit>" for each one listed.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"

namespace bench {

// Keeps the time per iteration of every run, in the run's unit, for the figure lines.
// Without colour: the reset code would otherwise lead the first figure line.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    FigureReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

// `figures` pairs a benchmark's name with the printf format of its line after "figure ".
inline int RunAndPrintFigures(int argc, char** argv,
                              const std::vector<std::pair<const char*, const char*>>& figures) {
    engine::Log::SetConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (auto [name, format] : figures) {
        auto it = reporter.times.find(name);
        if (it == reporter.times.end()) continue;
        std::printf("figure ");
        std::printf(format, it->second);
    }
    return 0;
}

}  // namespace bench
