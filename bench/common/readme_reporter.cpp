/*
 * Gathers a markdown row for each run while the benchmarks go on and prints them as one table at
 * the end. Google Benchmark calls ReportRuns as results come in and Finalize after the last; both
 * call the base class first, so the usual console output stays whole.
 */
#include "bench/common/readme_reporter.h"

#include <cstdio>

#include "bench/common/report.h"

namespace zorvik::bench {

void ReadmeReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred) continue;
        const char* unit = benchmark::GetTimeUnitString(run.time_unit);
        // The adjusted times are per iteration and already in the run's own unit, so they match
        // the name in `unit`.
        std::string row = "| `" + run.benchmark_name() + "` | " +
                          FormatNumber(run.GetAdjustedRealTime()) + " " + unit + " | " +
                          FormatNumber(run.GetAdjustedCPUTime()) + " " + unit + " |";
        std::string counters;
        for (const auto& [name, counter] : run.counters)
            counters +=
                (counters.empty() ? " " : ", ") + name + " " + FormatNumber(double(counter.value));
        _rows.push_back(row + counters + " |");
    }
}

void ReadmeReporter::Finalize() {
    ConsoleReporter::Finalize();
    if (_rows.empty()) return;
    std::printf("\n| Benchmark | Time | CPU (this thread) | Counters |\n|---|---|---|---|\n");
    for (const std::string& row : _rows) std::printf("%s\n", row.c_str());
    std::fflush(stdout);
}

int RunBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has taken out the flags it knows; anything left over stops the program before a
    // benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ReadmeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace zorvik::bench
