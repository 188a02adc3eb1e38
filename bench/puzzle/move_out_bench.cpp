// The rule evaluation after a move: every block of a full 10 x 6 x 10 box asks whether it may
// leave, as every model does to choose its look. Budget: no allocation, at most 20 us.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/core.h"
#include "game/puzzle/grid_controller.h"

namespace {

std::atomic<long long> g_allocations{0};

}  // namespace

// Kept out of line: inlined into a caller, the malloc behind new and the free behind delete would
// look like a mismatched pair to the compiler.
[[gnu::noinline]] void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace zorvik {
namespace {

// Dominoes along x fill every layer; every fifth row of the top layer is left open.
GridController& FullBox(Scene& scene) {
    GridController& grid = scene.CreateGameObject("Grid").AddComponent<GridController>();
    grid.CreateNewGrid({10, 6, 10});
    for (int y = 0; y < 6; ++y)
        for (int z = 0; z < 10; ++z)
            for (int x = 0; x < 10; x += 2) {
                if (y == 5 && z % 5 == 0) continue;
                grid.AddPlayableGridBlock(TileColor(x % 7), {{x, y, z}, {x + 1, y, z}});
            }
    // A pair, so that the partner's column is read too.
    grid.ConnectGridBlocksIfPossible(grid.gridBlocks[0], grid.gridBlocks[1]);
    return grid;
}

void BM_EveryBlocksMoveOutTestAfterAMove(benchmark::State& state) {
    Scene scene;
    GridController& grid = FullBox(scene);
    const GridBlockPtr top = grid.gridBlocks.back();
    int movable = 0;
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        grid.RemoveGridBlock(top, false);  // the move: a top block leaves (and comes back below)
        grid.AddGridBlockToGrid(top);
        state.ResumeTiming();
        const long long before = g_allocations.load(std::memory_order_relaxed);
        movable = 0;
        for (const GridBlockPtr& block : grid.gridBlocks) movable += grid.CanMoveOut(*block);
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        benchmark::DoNotOptimize(movable);
    }
    state.counters["blocks"] = double(grid.gridBlocks.size());
    state.counters["movable"] = movable;
    state.counters["allocations"] = double(allocations);
}
BENCHMARK(BM_EveryBlocksMoveOutTestAfterAMove)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zorvik
