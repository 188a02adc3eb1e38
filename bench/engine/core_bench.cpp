// The engine core on a frame's hot paths: component updates and events.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "engine/core/core.h"

namespace zorvik {
namespace {

// Builds a scene, and for two of the benchmarks an event, before the state loop, so that the loop
// times only the repeated call. The update and raise benchmarks also read bench::Allocations() on
// both sides of the loop and divide the difference by the passes made, which leaves setup out of
// the figure. Counter gives the update benchmark its work, while Listeners supplies the
// subscribers of both event benchmarks.
class Counter : public Component {
public:
    int count = 0;

protected:
    void Update() override { ++count; }
};

// One frame of a scene holding 10,000 components whose Update does a trivial thing.
void BM_ComponentUpdates(benchmark::State& state) {
    const int count = int(state.range(0));
    Scene scene;
    std::vector<Counter*> counters;
    for (int i = 0; i < count; ++i)
        counters.push_back(&scene.CreateGameObject("c").AddComponent<Counter>());
    scene.Start();
    // One step runs before the allocation count is read, so what a first frame allocates is not
    // charged to the timed frames.
    scene.Step(1.0f / 60.0f);
    const long long before = bench::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        scene.Step(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs/frame"] = double(bench::Allocations() - before) / double(frames);
    benchmark::DoNotOptimize(counters.front()->count);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ComponentUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);

class Listener : public Component {
public:
    long long sum = 0;
    void OnValue(int v) { sum += v; }
};

struct Listeners {
    Scene scene;
    std::vector<Listener*> all;
    // The stored pointers own nothing; use them only while this object and its scene live.
    explicit Listeners(int count) {
        for (int i = 0; i < count; ++i)
            all.push_back(&scene.CreateGameObject("l").AddComponent<Listener>());
    }
};

// One raise reaching 100 handlers.
void BM_EventRaise(benchmark::State& state) {
    const int count = int(state.range(0));
    Listeners listeners(count);
    // Declared after listeners, so it is destroyed first and its handlers' targets outlive it.
    Event<int> event;
    for (Listener* l : listeners.all) event.Subscribe(l, &Listener::OnValue);
    const long long before = bench::Allocations();
    for (auto _ : state) event.Raise(1);
    state.counters["allocs/raise"] =
        double(bench::Allocations() - before) / double(state.iterations());
    benchmark::DoNotOptimize(listeners.all.front()->sum);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_EventRaise)->Arg(100);

// One subscribe and its unsubscribe on an event that already has `range` handlers.
void BM_EventSubscribeUnsubscribe(benchmark::State& state) {
    const int count = int(state.range(0));
    // The extra listener is the one that comes and goes; with a count of 0 it also keeps back()
    // valid.
    Listeners listeners(count + 1);
    Event<int> event;
    for (int i = 0; i < count; ++i)
        event.Subscribe(listeners.all[std::size_t(i)], &Listener::OnValue);
    Listener* churn = listeners.all.back();
    for (auto _ : state) {
        event.Subscribe(churn, &Listener::OnValue);
        event.Unsubscribe(churn, &Listener::OnValue);
    }
    benchmark::DoNotOptimize(event.Count());
}
BENCHMARK(BM_EventSubscribeUnsubscribe)->Arg(0)->Arg(10)->Arg(100);

}  // namespace
}  // namespace zorvik
