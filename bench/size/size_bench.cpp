// The desktop game's size as it ships: a stripped copy of the binary beside this one, against the
// budget of 3 MB (10^6 bytes each).
//
//     ./build/release/bin/size_bench
//
// Prints a table of the figures and their budgets; exits 1 when one is over, 2 when it cannot
// run (no strip, no game).

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/common/processes.h"
#include "bench/common/report.h"

namespace zorvik::bench {
namespace {

int Main() {
    const std::string game = BinaryDir() + "/zorvik";
    const std::string strip = FindOnPath("strip");
    if (strip.empty() || !std::filesystem::exists(game)) {
        std::fputs("size_bench: needs strip (binutils) and the game beside this program\n", stderr);
        return 2;
    }
    TempDir dir("zorvik-size");
    const std::string stripped = dir.Path() + "/zorvik";
    if (Run({strip, "-o", stripped, game}, {}) != 0) {
        std::fputs("size_bench: strip failed\n", stderr);
        return 2;
    }
    const double megabytes = double(std::filesystem::file_size(stripped)) / 1e6;
    Report report("size_bench", "the desktop release binary, stripped");
    report.Add("stripped binary", megabytes, 3.0, "MB");
    report.Note("unstripped: " + FormatNumber(double(std::filesystem::file_size(game)) / 1e6) +
                " MB");
    return report.Print();
}

}  // namespace
}  // namespace zorvik::bench

int main() {
    return zorvik::bench::Main();
}
