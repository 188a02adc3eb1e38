// The solver over every shipped level, as `zorvik-levels check` runs it in CI (budget: 5 s).

#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/puzzle/level_list.h"
#include "game/puzzle/level_solver.h"

namespace zorvik {
namespace {

// Times the level solver on shipped content in two ways: a best-path search over every stage, and
// random games on the stage with the most blocks. Both load the levels before the timed loop, so
// loading stays out of the figures.
void BM_SolveEveryShippedStage(benchmark::State& state) {
    const LevelList::Result list =
        LevelList::Load(std::filesystem::path(ZORVIK_SOURCE_DIR) / "content", false);
    long long states = 0;
    int stages = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counters report one sweep however many iterations the library
        // runs.
        states = 0;
        stages = 0;
        for (const auto& level : list.levels)
            for (const GridLevelDataPtr& stage : level.stages) {
                const LevelSolver solver(*stage);
                const LevelSolver::Room room = solver.LeastFreeSlotsOnBestPath(20'000);
                states += room.statesVisited;
                ++stages;
                benchmark::DoNotOptimize(room.leastFree);
            }
    }
    state.counters["stages"] = stages;
    state.counters["states"] = double(states);
}
BENCHMARK(BM_SolveEveryShippedStage)->Unit(benchmark::kMillisecond);

void BM_RandomGamesOfTheLargestStage(benchmark::State& state) {
    const LevelList::Result list =
        LevelList::Load(std::filesystem::path(ZORVIK_SOURCE_DIR) / "content", false);
    GridLevelDataPtr largest;
    // With the strict comparison below, the first of equals wins and stages without blocks are
    // passed over: counts 0, 7, 7 pick the second.
    int most = 0;
    for (const auto& level : list.levels)
        for (const GridLevelDataPtr& stage : level.stages)
            if (int n = LevelSolver(*stage).BlockCount(); n > most) {
                most = n;
                largest = stage;
            }
    if (!largest) {
        state.SkipWithError("no shipped stage");
        return;
    }
    // Built once, before the loop, so its construction is not timed, unlike in the sweep above.
    const LevelSolver solver(*largest);
    for (auto _ : state) benchmark::DoNotOptimize(solver.RandomWinRate(1000, 1));
    state.counters["blocks"] = most;
}
BENCHMARK(BM_RandomGamesOfTheLargestStage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorvik
