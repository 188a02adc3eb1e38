// Main-thread CPU of one gameplay frame of the whole game (update, tweens, the HUD and every other
// screen's UI, and with a context the 3D and UI draw submission) on the largest shipped stage,
// headless and on the offscreen GL driver at each graphics quality.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/platform/paths.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/renderer.h"
#include "engine/store/player_prefs.h"
#include "engine/store/store.h"
#include "engine/ui/canvas_render_system.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_controller.h"
#include "game/puzzle/grid_level_controller.h"
#include "game/puzzle/level_list.h"
#include "game/puzzle/level_solver.h"
#include "game/scene/main_scene.h"

namespace zorvik {
namespace {

// The shipped stage with the most blocks (the most cells among equals).
GridLevelDataPtr LargestStage() {
    LogCapture quiet;
    const LevelList::Result list = LevelList::Load(Paths::ContentDirectory(), false);
    GridLevelDataPtr best;
    int bestBlocks = -1, bestCells = -1;
    for (const auto& level : list.levels)
        for (const GridLevelDataPtr& stage : level.stages) {
            if (!stage) continue;
            const int blocks = LevelSolver(*stage).BlockCount();
            const int cells = stage->resolution.x * stage->resolution.y * stage->resolution.z;
            if (blocks > bestBlocks || (blocks == bestBlocks && cells > bestCells)) {
                best = stage;
                bestBlocks = blocks;
                bestCells = cells;
            }
        }
    return best;
}

SdlPlatform* OffscreenContext() {
    static SdlPlatform* platform = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        auto* p = new SdlPlatform();
        SdlPlatform::Options options;
        return p->Open(options) ? p : nullptr;
    }();
    return platform;
}

// The whole game, playing the largest stage with the ship arrived and the camera settled.
struct GameplayScene {
    Scene scene;
    bool ready = false;

    explicit GameplayScene(bool draw) {
        Screen::Set(540, 960);
        if (draw) {
            auto renderer = std::make_unique<Renderer>();
            renderer->Initialize();
            scene.AddSystem(std::move(renderer));
        }
        scene.System<InputSystem>();
        MainSceneOptions options;
        options.contentDir = Paths::ContentDirectory();
        options.withSound = false;
        const MainScene built = BuildMainScene(scene, options);
        const GridLevelDataPtr largest = LargestStage();
        if (!built.fatalErrors.empty() || !largest) return;
        built.gameplayController->levelController->levels = {{{largest}}};
        scene.Start();
        for (int i = 0; i < 60 * 20 && GameManager::Instance->CurrentGameState() != GameState::Menu;
             ++i)
            scene.Step(1.0f / 60);
        GameManager::Instance->CheckConnectionAndStartGameplay();
        scene.Advance(6.0f);  // the fade, the ship's arrival and the camera blend are over
        ready = GameManager::Instance->CurrentGameState() == GameState::Gameplay;
    }
};

void RunFrames(benchmark::State& state, bool draw) {
    Store::OpenInMemory();
    if (draw && !OffscreenContext()) {
        state.SkipWithError("no GLES3 context on the offscreen driver");
        Store::Close();
        return;
    }
    // The player's choice, as the settings screen stores it; the scene applies it at start.
    PlayerPrefs::SetInt("Quality", int(state.range(0)));
    {
        GameplayScene game(draw);
        if (!game.ready) {
            state.SkipWithError("the game did not reach gameplay on the largest stage");
        } else {
            for (auto _ : state) {
                Input::BeginFrame();
                game.scene.Step(1.0f / 60);
            }
            if (const Renderer* renderer = game.scene.FindSystem<Renderer>()) {
                const auto* ui = game.scene.FindSystem<CanvasRenderSystem>();
                state.counters["draws"] =
                    renderer->LastFrame().drawCalls + (ui ? ui->LastDrawCalls() : 0);
                state.counters["triangles"] = renderer->LastFrame().triangles;
                state.counters["samples"] = renderer->LastFrame().samples;
                state.counters["shadowMap"] = renderer->LastFrame().shadowResolution;
            }
        }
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
