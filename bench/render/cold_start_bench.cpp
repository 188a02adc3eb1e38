// Cold start to the first drawn frame: the game asked for the frame at time 0 as a screenshot,
// next to a bare SDL program that only opens a GLES3 window, clears and swaps, both started as
// fresh processes on the offscreen driver in the same run.

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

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

void Measure(benchmark::State& state, const std::vector<std::string>& arguments) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!RunProcess(arguments)) {
            state.SkipWithError(("could not run " + arguments[0]).c_str());
            return;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void BM_ColdStartBareSdl(benchmark::State& state) {
    Measure(state, {(BinaryDir() / "render_bench").string(), "--bare-sdl-frame"});
}

void BM_ColdStartGame(benchmark::State& state) {
    const std::string shot =
        (std::filesystem::temp_directory_path() / "zorvik-cold-start.png").string();
    Measure(state, {(BinaryDir() / "zorvik").string(), "--screenshot", shot, "--at", "0"});
}

BENCHMARK(BM_ColdStartBareSdl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ColdStartGame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--bare-sdl-frame") == 0) return zorvik::RunBareSdlFrame();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
