// The UI's frame on a screen like the menu's: a hundred labels and a hundred pictures in rows that
// layout groups place, laid out and brought into the draw list, with none of them changing, or a
// few moving and scaling as the menu's tweens move them. `sent/frame` is the vertices and indices a
// GPU holding the last list would be sent; `allocs/frame` counts operator new in the timed loop.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "alloc_counter.h"
#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_render_system.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace zorvik {
namespace {

struct MenuLikeScreen {
    Scene scene;
    std::vector<Text*> labels;
    std::vector<Image*> pictures;

    MenuLikeScreen() {
        Screen::Set(540, 960);
        GameObject& root = scene.CreateGameObject("Canvas");
        root.AddComponent<Canvas>();
        root.AddComponent<CanvasScaler>();
        // Ten rows of ten cards, each row laid out by a group, as the menu's rows and bars are.
        std::vector<Transform*> rows;
        for (int r = 0; r < 10; ++r) {
            GameObject& row = scene.CreateGameObject("Row", &root.transform);
            RectTransform::Ensure(row).Place({0.5f, 0.5f}, {1000, 80}, {0, float(r) * 90 - 450});
            row.AddComponent<HorizontalLayoutGroup>().spacing = 10;
            rows.push_back(&row.transform);
        }
        for (int i = 0; i < 100; ++i) {
            GameObject& card = scene.CreateGameObject("Card", rows[std::size_t(i / 10)]);
            RectTransform::Ensure(card);
            Image& back = card.AddComponent<Image>();
            back.shape = Image::Shape::RoundedRectangle;
            back.cornerRadius = 24;
            back.borderWidth = 4;
            pictures.push_back(&back);
            GameObject& label = scene.CreateGameObject("Label", &card.transform);
            RectTransform::Ensure(label).Stretch();
            Text& text = label.AddComponent<Text>();
            text.text = "Level " + std::to_string(i + 1) + " of the daily set";
            text.fontSize = 32;
            text.outlineWidth = 3;
            labels.push_back(&text);
        }
        scene.Start();
        Frame();
    }
    std::size_t Frame() {
        scene.Step(1.0f / 60.0f);
        const UiDrawList& list = scene.System<CanvasRenderSystem>().BuildDrawList();
        std::size_t sent = 0;
        for (const UiDrawList::Stretch& stretch : list.changes)
            if (stretch.version == list.version) sent += stretch.count;
        const_cast<UiDrawList&>(list).ForgetChanges();
        return sent;
    }
};

void Run(benchmark::State& state, int moving) {
    MenuLikeScreen screen;
    if (!screen.labels.front()->ResolvedFont().IsLoaded()) {
        state.SkipWithError("no UI font on this machine");
        return;
    }
    float t = 0;
    screen.Frame();
    const long long before = bench::Allocations();
    long long frames = 0;
    std::size_t sent = 0;
    for (auto _ : state) {
        t += 1.0f / 60.0f;
        for (int i = 0; i < moving; ++i) {
            // What the menu's tweens do: a label slides, a badge pulses.
            screen.labels[std::size_t(i) * 7]->transform.SetLocalPosition({0, 10 * std::sin(t), 0});
            const float pulse = 1 + 0.1f * std::sin(t * 3);
            screen.pictures[std::size_t(i) * 5 + 1]->transform.SetLocalScale({pulse, pulse, 1});
        }
        sent += screen.Frame();
        ++frames;
    }
    state.counters["allocs/frame"] = double(bench::Allocations() - before) / double(frames);
    state.counters["sent/frame"] = double(sent) / double(frames);
}

void BM_UiFrame_Still(benchmark::State& state) {
    Run(state, 0);
}
BENCHMARK(BM_UiFrame_Still)->Unit(benchmark::kMicrosecond);

void BM_UiFrame_TenMoving(benchmark::State& state) {
    Run(state, 10);
}
BENCHMARK(BM_UiFrame_TenMoving)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zorvik
