// Stages made to order, per kind of stage: how many the generator keeps a second, and how many
// deals it measures on the way. Each iteration makes one stage from the next seed.

#include <benchmark/benchmark.h>

#include "game/puzzle/stage_generator.h"

namespace zorvik {
namespace {

using Ship = GridLevelData::ShipType;

struct Kind {
    Ship ship;
    Int3 resolution;
    int colours, blocks, spawners, boxed, pairs, statics;
    double winRate, tolerance;
};

// From the first small ships of the level list to the largest stage it has.
constexpr Kind kKinds[] = {
    {Ship::Small, {4, 2, 4}, 4, 12, 0, 0, 0, 0, 0.5, 0.1},
    {Ship::Small, {4, 3, 4}, 5, 18, 1, 1, 1, 1, 0.15, 0.05},
    {Ship::Big, {6, 3, 8}, 5, 30, 0, 0, 0, 0, 0.1, 0.04},
    {Ship::Big, {6, 3, 8}, 6, 36, 1, 3, 2, 3, 0.03, 0.015},
    {Ship::Big, {6, 4, 8}, 6, 54, 2, 4, 3, 4, 0.01, 0.006},
};

void BM_GenerateStage(benchmark::State& state) {
    const Kind& kind = kKinds[state.range(0)];
    StageTargets targets = StageTargets::Of(kind.ship, kind.resolution, kind.colours, kind.blocks,
                                            kind.winRate, kind.tolerance);
    targets.spawners = kind.spawners;
    targets.boxed = kind.boxed;
    targets.pairs = kind.pairs;
    targets.statics = kind.statics;
    long long kept = 0, deals = 0;
    for (auto _ : state) {
        const StageGenerator::Result result = StageGenerator::Generate(targets);
        kept += result.Ok();
        deals += result.tried;
        ++targets.seed;
    }
    state.counters["kept/s"] = benchmark::Counter(double(kept), benchmark::Counter::kIsRate);
    state.counters["deals/s"] = benchmark::Counter(double(deals), benchmark::Counter::kIsRate);
    state.counters["kept"] = double(kept) / double(state.iterations());
    state.counters["blocks"] = kind.blocks;
}
BENCHMARK(BM_GenerateStage)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorvik
