#pragma once
// The console output of Google Benchmark, followed by the run's figures as the markdown table rows
// bench/README.md keeps: refreshing the README is pasting one run's table, and the figures a
// program prints are always the ones it measures now.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace zorvik::bench {

class ReadmeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::vector<std::string> _rows;
};

// Runs the benchmarks of the program with the reporter; the body of every benchmark program's main.
int RunBenchmarks(int argc, char** argv);

}  // namespace zorvik::bench
