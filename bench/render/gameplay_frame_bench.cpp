// CPU time of one gameplay frame (update, input, tweens and, with a context, draw submission) on
// the largest shipped stage, headless and on the offscreen GL driver.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/renderer.h"
#include "engine/store/player_prefs.h"
#include "engine/store/store.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_controller.h"
#include "game/puzzle/grid_level_controller.h"
#include "game/puzzle/level_list.h"
#include "game/puzzle/level_loader.h"
#include "game/scene/models/stage_preview.h"

namespace zorvik {
namespace {

// The stage with the most cells among the shipped levels (the sample box when none can be read).
GridLevelDataPtr LargestStage() {
    LogCapture quiet;
    const LevelList::Result list = LevelList::Load(StagePreview::ContentDir(), false);
    GridLevelDataPtr best;
    auto cells = [](const GridLevelData& d) {
        return d.resolution.x * d.resolution.y * d.resolution.z;
    };
    for (const auto& level : list.levels)
        for (const GridLevelDataPtr& stage : level.stages)
            if (stage && (!best || cells(*stage) > cells(*best))) best = stage;
    return best ? best : StagePreview::SampleStage();
}

// The playable stage with the largest stage loaded and play running.
struct GameplayScene {
    Scene scene;
    explicit GameplayScene(bool draw) {
        Screen::Set(540, 960);
        scene.System<InputSystem>();
        if (draw) {
            auto renderer = std::make_unique<Renderer>();
            renderer->Initialize();
            scene.AddSystem(std::move(renderer));
        }
        StagePreview::Build(scene);
        scene.Start();
        GameplayController& gameplay = *GameManager::Instance->gameplayController;
        GridLevelController& levels = *gameplay.levelController;
        levels.levels = {{{LargestStage()}}};
        levels.ReadSavedLevel();
        while (GameManager::Instance->CurrentGameState() != GameState::Gameplay)
            scene.Step(1.0f / 60);
        levels.PrepareNewLevel();
        gameplay.IsActive = true;
        scene.Advance(6.0f);  // the ship has arrived and the camera blend is over
    }
};

SdlPlatform* OffscreenContext() {
    static SdlPlatform* platform = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        auto* p = new SdlPlatform();
        SdlPlatform::Options options;
        return p->Open(options) ? p : nullptr;
    }();
    return platform;
}

void RunFrames(benchmark::State& state, bool draw) {
    Store::OpenInMemory();
    if (draw && !OffscreenContext()) {
        state.SkipWithError("no GLES3 context on the offscreen driver");
        return;
    }
    // The player's choice, as the settings screen stores it; the scene applies it at start.
    PlayerPrefs::SetInt("Quality", int(state.range(0)));
    GameplayScene game(draw);
    for (auto _ : state) {
        Input::BeginFrame();
        game.scene.Step(1.0f / 60);
    }
    if (const Renderer* renderer = game.scene.FindSystem<Renderer>()) {
        state.counters["draws"] = renderer->LastFrame().drawCalls;
        state.counters["triangles"] = renderer->LastFrame().triangles;
        state.counters["samples"] = renderer->LastFrame().samples;
        state.counters["shadowMap"] = renderer->LastFrame().shadowResolution;
    }
    Store::Close();
}

void BM_GameplayFrameHeadless(benchmark::State& state) {
    RunFrames(state, false);
}
void BM_GameplayFrameOffscreenGl(benchmark::State& state) {
    RunFrames(state, true);
}

BENCHMARK(BM_GameplayFrameHeadless)->Arg(1)->Unit(benchmark::kMicrosecond);
// At each graphics quality the player can pick (0 Low, 1 Mid, 2 High). Wall time includes the
// software rasteriser's work when the machine has no GPU; the CPU column is the game's own thread.
BENCHMARK(BM_GameplayFrameOffscreenGl)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zorvik
