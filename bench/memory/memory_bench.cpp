// Resident memory of the game while a bot plays: headless (budget 25 MB) and with a window on
// this machine's software renderer, on an X server of its own (budget 120 MB). The figure is the
// most the process ever held (its high-water mark), which is never less than what gameplay holds.
// A bare SDL program that opens a GLES3 window is measured beside it, as what the window and the
// driver cost before the game adds anything.
//
//     ./build/release/bin/memory_bench
//
// Prints a table of the figures and their budgets; exits 1 when one is over, 2 when it cannot
// run.

#include <cstdio>
#include <string>

#include "bench/common/processes.h"
#include "bench/common/report.h"

namespace zorvik::bench {
namespace {

// Runs the program to its end and returns the most memory it held, in megabytes (-1: failed).
double PeakMegabytes(const std::vector<std::string>& arguments,
                     const std::map<std::string, std::string>& environment) {
    Process process(arguments, environment);
    const int status = process.Wait();
    const long peak = process.PeakResidentKb();
    return status == 0 && peak > 0 ? double(peak) / 1024.0 : -1;
}

int Main() {
    const std::string game = BinaryDir() + "/zorvik";
    Report report("memory_bench", "peak resident memory while the bot plays");
    {
        TempDir data("zorvik-memory");
        const double headless =
            PeakMegabytes({game, "--headless", "--autoplay", "3", "--data-dir", data.Path()}, {});
        if (headless < 0) return std::fputs("memory_bench: the headless game failed\n", stderr), 2;
        report.Add("headless, three levels", headless, 25, "MB");
    }
    XServer server;
    if (server.Display().empty()) {
        report.Note("no Xvfb here: the windowed figure is left out");
        return report.Print();
    }
    const std::map<std::string, std::string> x11{
        {"DISPLAY", server.Display()}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}};
    TempDir data("zorvik-memory");
    const double windowed = PeakMegabytes(
        {game, "--autoplay", "2", "--data-dir", data.Path(), "--window", "540x960"}, x11);
    const double bare = PeakMegabytes({BinaryDir() + "/render_bench", "--bare-sdl-frame"}, x11);
    if (windowed < 0) return std::fputs("memory_bench: the windowed game failed\n", stderr), 2;
    report.Add("with a window, software GL, two levels", windowed, 120, "MB");
    if (bare > 0)
        report.Note("a bare SDL program with a GLES3 window on the same display: " +
                    FormatNumber(bare) + " MB");
    return report.Print();
}

}  // namespace
}  // namespace zorvik::bench

int main() {
    return zorvik::bench::Main();
}
