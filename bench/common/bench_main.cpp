// The main of every Google Benchmark program of bench/ (see readme_reporter.h).

#include "bench/common/readme_reporter.h"

int main(int argc, char** argv) {
    return zorvik::bench::RunBenchmarks(argc, argv);
}
