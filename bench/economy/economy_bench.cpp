// The economy's repeated work: taking and returning pooled icons, a whole reward burst from the
// event to the last icon home, and the short amount text a counter writes on every change.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/core.h"
#include "engine/store/store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/economy/big_number_converter.h"
#include "game/economy/currency_controller.h"
#include "game/economy/currency_manager.h"
#include "game/util/object_pool.h"

namespace zorvik {
namespace {

Template<GameObject> Icon() {
    return Template<GameObject>([](Scene& scene, Transform* parent) -> GameObject& {
        GameObject& icon = scene.CreateGameObject("Icon", parent);
        RectTransform::Ensure(icon);
        return icon;
    });
}

// A burst of `count` icons taken and given back, the pool already grown to it.
void BM_PoolTakeAndReturn(benchmark::State& state) {
    Scene scene;
    GameObject& holder = scene.CreateGameObject("Pool");
    ObjectPool& pool = holder.AddComponent<ObjectPool>();
    pool.poolSize = int(state.range(0));
    pool.poolObject = Icon();
    pool.poolParent = &holder.transform;
    scene.Start();
    std::vector<GameObject*> taken(std::size_t(state.range(0)));
    for (auto _ : state) {
        for (GameObject*& icon : taken) icon = pool.GetObjectFromPool();
        for (GameObject* icon : taken) pool.SendToPool(*icon);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PoolTakeAndReturn)->Arg(10)->Arg(30);

// One reward of 30 icons into a counter, from the event through every frame of the flight.
void BM_RewardBurst(benchmark::State& state) {
    Store::OpenInMemory();
    Scene scene;
    CurrencyManager& manager = scene.CreateGameObject("Currency").AddComponent<CurrencyManager>();
    manager.currencyData.Set(CurrencySaveController::CurrencyType::Gold, {100, "", Icon(), ""});
    Canvas& canvas = scene.CreateGameObject("Canvas").AddComponent<Canvas>();
    GameObject& bar = scene.CreateGameObject("Counter", &canvas.transform);
    RectTransform::Ensure(bar);
    CurrencyController& counter = bar.AddComponent<CurrencyController>();
    counter.currencyText = &bar.AddComponent<Text>();
    ObjectPool& pool = bar.AddComponent<ObjectPool>();
    pool.poolSize = 30;
    pool.poolParent = &bar.transform;
    pool.poolObject = Icon();
    counter.currencyPool = &pool;
    scene.Start();
    scene.Step(1.0f / 60);
    for (auto _ : state) {
        CurrencyManager::OnCurrencyEarned(CurrencySaveController::CurrencyType::Gold, Vec2(0.5f),
                                          30, 30);
        for (int frame = 0; frame < 115; ++frame) scene.Step(1.0f / 60);
    }
    state.counters["frames/burst"] = 115;
    Store::Close();
}
BENCHMARK(BM_RewardBurst)->Unit(benchmark::kMicrosecond);

void BM_ConvertBigNumber(benchmark::State& state) {
    const float amounts[] = {7, 999, 1500, 999999, 1234567, 2147483647.0f, -1500};
    for (auto _ : state)
        for (float amount : amounts)
            benchmark::DoNotOptimize(BigNumberConverter::ConvertBigNumber(amount, ""));
    state.SetItemsProcessed(state.iterations() * 7);
}
BENCHMARK(BM_ConvertBigNumber);

}  // namespace
}  // namespace zorvik
