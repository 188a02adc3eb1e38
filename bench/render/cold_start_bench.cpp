// Cold start to the first drawn frame: the game on a fresh data folder of its own, closing its
// window once the first frame is drawn and presented (--frames 1), next to a bare SDL program that
// only opens a GLES3 window, clears and swaps; both started as fresh processes on the offscreen
// driver in the same run, both timed until they have exited.

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/common/readme_reporter.h"
#include "engine/platform/sdl/bare_frame.h"

namespace {

std::filesystem::path BinaryDir() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

// Starts the program and waits for it; false when it could not run or failed.
bool RunProcess(const std::vector<std::string>& arguments) {
    const pid_t child = fork();
    if (child == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        std::vector<char*> argv;
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Seconds from starting the program until it has exited; negative when it failed.
double TimeProcess(const std::vector<std::string>& arguments) {
    const auto start = std::chrono::steady_clock::now();
    if (!RunProcess(arguments)) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A data folder of the benchmark's own, empty at every start: the player's saves are never
// touched, and every start is a first one.
class FreshDataDir {
public:
    FreshDataDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zorvik-cold-start-XXXXXX").string();
        if (mkdtemp(pattern.data())) _path = pattern;
    }
    ~FreshDataDir() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Each iteration starts the bare program, then the game, so both meet the same load on a busy
// machine; the figure that counts is the ratio of their medians (budget: 2).
void BM_ColdStartGameOverBareSdl(benchmark::State& state) {
    std::vector<double> bare, game;
    for (auto _ : state) {
        const double b = TimeProcess({(BinaryDir() / "render_bench").string(), "--bare-sdl-frame"});
        const FreshDataDir data;
        const double g = data.Path().empty()
                             ? -1
                             : TimeProcess({(BinaryDir() / "zorvik").string(), "--data-dir",
                                            data.Path(), "--frames", "1"});
        if (b < 0 || g < 0) {
            state.SkipWithError(b < 0 ? "the bare program failed" : "the game failed");
            return;
        }
        bare.push_back(b);
        game.push_back(g);
        state.SetIterationTime(g);
    }
    state.counters["bare_ms"] = Median(bare) * 1000;
    state.counters["game_ms"] = Median(game) * 1000;
    state.counters["ratio"] = Median(game) / Median(bare);
}

BENCHMARK(BM_ColdStartGameOverBareSdl)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--bare-sdl-frame") == 0) return zorvik::RunBareSdlFrame();
    return zorvik::bench::RunBenchmarks(argc, argv);
}
