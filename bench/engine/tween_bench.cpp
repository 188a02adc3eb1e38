// One frame of 10,000 running tweens, of each common kind.

#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "engine/core/core.h"
#include "engine/tween/tween.h"

namespace zorvik {
namespace {

// Times TweenScheduler::Update called directly, without stepping the scene. RunTweens makes one
// object per tween, hands each to the caller's make function and then measures repeated updates;
// the frame benchmarks each pass their own make. Their tweens loop without end, so the load does
// not shrink as iterations add up. BM_TweenChurn keeps its own loop because creating tweens is
// part of what it times.
constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;

// Runs the scheduler's update alone, frame after frame, and reports allocations per frame.
template <class Make>
void RunTweens(benchmark::State& state, Make make) {
    Scene scene;
    std::vector<GameObject*> objects;
    objects.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) objects.push_back(&scene.CreateGameObject("o"));
    for (int i = 0; i < kTweens; ++i) make(*objects[std::size_t(i)], i);
    TweenScheduler& scheduler = scene.System<TweenScheduler>();
    scheduler.Update(kFrame, kFrame);  // every tween starts (reads its start) outside the timing
    const long long before = bench::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        scheduler.Update(kFrame, kFrame);
        ++frames;
    }
    state.counters["allocs/frame"] = double(bench::Allocations() - before) / double(frames);
    // Shows the load actually running at the end; the items figure below assumes kTweens per frame
    // whatever this count is.
    state.counters["alive"] = double(scheduler.ActiveCount());
    state.SetItemsProcessed(state.iterations() * kTweens);
}

void BM_TweenFrame_LocalMove(benchmark::State& state) {
    RunTweens(state, [](GameObject& o, int i) {
        // The x target runs from 0 to 6, so object 9 heads for x = 2. One leg of 1.5 s lasts about
        // 90 updates of kFrame.
        tween::LocalMove(o.transform, {float(i % 7), 1, 2}, 1.5f).SetLoops(-1, LoopType::Yoyo);
    });
}
BENCHMARK(BM_TweenFrame_LocalMove)->Unit(benchmark::kMicrosecond);

void BM_TweenFrame_ScaleOutBack(benchmark::State& state) {
    RunTweens(state, [](GameObject& o, int) {
        tween::Scale(o.transform, 2.0f, 0.8f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
    });
}
BENCHMARK(BM_TweenFrame_ScaleOutBack)->Unit(benchmark::kMicrosecond);

void BM_TweenFrame_FloatValueWithCallback(benchmark::State& state) {
    // Sized once and never resized, so the slot pointers held by the callbacks stay valid. It also
    // outlives the scene, which is local to RunTweens.
    std::vector<float> values(kTweens);
    RunTweens(state, [&](GameObject&, int i) {
        float* slot = &values[std::size_t(i)];
        tween::Value(0.0f, 1.0f, 2.0f, [slot](float v) { *slot = v; })
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo)
            .OnUpdate([] {});
    });
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_TweenFrame_FloatValueWithCallback)->Unit(benchmark::kMicrosecond);

void BM_TweenFrame_Shake(benchmark::State& state) {
    RunTweens(state, [](GameObject& o, int) {
        tween::ShakeRotation(o.transform, 1.0f, 10.0f, 10, 90.0f, true).SetLoops(-1);
    });
}
BENCHMARK(BM_TweenFrame_Shake)->Unit(benchmark::kMicrosecond);

// A sequence per object: a move then a scale with a callback between.
void BM_TweenFrame_Sequences(benchmark::State& state) {
    RunTweens(state, [](GameObject& o, int) {
        Sequence s = tween::MakeSequence();
        // The two halves of 0.5 s make a pass of about 60 updates, with the callback falling due
        // near the 30th.
        s.Append(tween::LocalMove(o.transform, {1, 0, 0}, 0.5f))
            .AppendCallback([] {})
            .Append(tween::Scale(o.transform, 1.5f, 0.5f))
            .SetLoops(-1);
    });
}
BENCHMARK(BM_TweenFrame_Sequences)->Unit(benchmark::kMicrosecond);

// Making and finishing tweens: 10,000 short tweens made, run and retired every few frames.
void BM_TweenChurn(benchmark::State& state) {
    Scene scene;
    GameObject& o = scene.CreateGameObject("o");
    TweenScheduler& scheduler = scene.System<TweenScheduler>();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) tween::LocalMove(o.transform, {1, 2, 3}, 0.05f);
        // Four updates cover about 0.067 s, more than the 0.05 s each tween lasts, so a batch has
        // time to end before the next is made and tweens do not pile up.
        for (int f = 0; f < 4; ++f) scheduler.Update(kFrame, kFrame);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TweenChurn)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zorvik
