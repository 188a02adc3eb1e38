#pragma once
// The game's flow with the HUD and the level-end screens on a 1080 x 1920 canvas: the puzzle's
// objects with the game manager and gameplay controller, the UI manager switching the three
// panels by state, the currency manager with a gold counter the gameplay controller pays into,
// and a camera looking at the ship. Stages are written in code; blocks are taken by tapping
// their models, buttons by tapping the screen where they are drawn.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/ui_pointer_claims.h"
#include "engine/services/haptics_service.h"
#include "engine/store/player_prefs.h"
#include "engine/store/store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/canvas_update_system.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_controller.h"
#include "game/core/level_save_data.h"
#include "game/economy/currency_controller.h"
#include "game/economy/currency_manager.h"
#include "game/puzzle/game_block.h"
#include "game/puzzle/grid_level_controller.h"
#include "game/puzzle/level_loader.h"
#include "game/puzzle/puzzle_scene_setup.h"
#include "game/ui/hud_builders.h"
#include "game/ui/ui_manager.h"

namespace zorvik::test {

using CurrencyType = CurrencySaveController::CurrencyType;

// A stage layout written block by block.
class StageLayout {
public:
    explicit StageLayout(Int3 resolution) { _data->resolution = resolution; }
    StageLayout& Block(TileColor color, Int3 a, Int3 b) {
        auto block = std::make_shared<GridBlock>();
        block->tileColor = color;
        for (const Int3& cell : {a, b}) block->tiles.push_back(GridTile{block.get(), cell});
        _data->gridBlocks.push_back(block);
        return *this;
    }
    StageLayout& TapTutorial() {
        _data->showTapTutorial = true;
        return *this;
    }
    StageLayout& Text(std::string text) {
        _data->showTutorialText = true;
        _data->tutorialText = std::move(text);
        return *this;
    }
    operator GridLevelDataPtr() const { return _data; }

private:
    std::shared_ptr<GridLevelData> _data = std::make_shared<GridLevelData>();
};

// Three blocks side by side on the floor of the box, each free to leave.
inline StageLayout ThreeFreeBlocks() {
    return StageLayout({6, 1, 1})
        .Block(TileColor::Red, {0, 0, 0}, {1, 0, 0})
        .Block(TileColor::Blue, {2, 0, 0}, {3, 0, 0})
        .Block(TileColor::Green, {4, 0, 0}, {5, 0, 0});
}

// One run of the game from a fresh store; tables of cases make one per case.
class Hud {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    Hud() {
        Store::OpenInMemory();
        HapticsService::Clear();
        Random::Seed(11);
        Screen::Set(1080, 1920);
        Input::Reset();
        UiPointerClaims::Reset();
        Time::SetTimeScale(1);
    }
    virtual ~Hud() {
        Input::Reset();
        Time::SetTimeScale(1);
        Store::Close();
    }
    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;

    // Builds the scene with `level` saved, `gold` stored and the given stages as the one level
    // (every saved level plays it), and runs the first frame: the game is in Intro.
    void Build(int level, int gold, std::vector<GridLevelDataPtr> stages,
               HudSettings hud = HudSettings{}) {
        settings = hud;
        LevelSaveData::SetLevel(level);
        PlayerPrefs::SetInt("GoldCurrency", gold);

        PuzzleSceneSetup::Options options;
        options.levels.push_back({std::move(stages)});
        puzzle = PuzzleSceneSetup::Build(scene, std::move(options));

        GameObject& eye = scene.CreateGameObject("Main Camera");
        camera = &eye.AddComponent<Camera>();
        eye.transform.SetPosition({0, 16, -18});
        eye.transform.LookAt({0, 0, 0});

        CurrencyManager& currencies =
            scene.CreateGameObject("Currency").AddComponent<CurrencyManager>();
        currencies.currencyData.Set(CurrencyType::Gold, {0, "", {}, ""});

        GameObject& canvasObject = scene.CreateGameObject("Canvas");
        canvas = &canvasObject.AddComponent<Canvas>();
        canvasObject.AddComponent<CanvasScaler>();
        gameplayPanel = &BuildGameplayPanel(scene, canvas->transform, settings);
        successPanel = &BuildFinishSuccessPanel(scene, canvas->transform, settings, &eye.transform);
        failPanel = &BuildFinishFailPanel(scene, canvas->transform, settings);
        goldCounter = &MakeGoldCounter();
        puzzle.gameplayController->mainCurrency = goldCounter;
        successPanel->PayOnEveryWinOf(*puzzle.gameplayController);

        UIManager& ui = scene.CreateGameObject("UI Manager").AddComponent<UIManager>();
        ui.gameplayPanel = gameplayPanel;
        ui.finishSuccessPanel = successPanel;
        ui.finishFailPanel = failPanel;
        uiManager = &ui;

        scene.Start();
        Frame();
    }

    // From Intro through the menu (the level is prepared) into play.
    void StartPlaying() {
        Manager().OpenMenu();
        Manager().CheckConnectionAndStartGameplay();
    }

    void Frame() {
        scene.Step(kFrame);
        Input::BeginFrame();
    }
    void Advance(float seconds) {
        const int frames = int(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) Frame();
    }

    // Taps the middle of the widget's rectangle on the screen.
    void TapScreen(const Vec2& screen) {
        Input::PointerDown(0, screen);
        Input::PointerUp(0, screen);
        Frame();
    }
    void Tap(const Component& widget) {
        scene.System<CanvasUpdateSystem>().Update();
        const RectTransform* rect = RectTransform::Of(widget.transform);
        ASSERT_NE(rect, nullptr);
        TapScreen(rect->WorldBounds().Center());
    }

    GameManager& Manager() const { return *puzzle.gameManager; }
    GameplayController& Gameplay() const { return *puzzle.gameplayController; }
    GameState State() const { return Manager().CurrentGameState(); }
    GridController& Grid() const { return *puzzle.levelLoader->activeShip->grid; }
    // Takes the block owning `cell` out of the grid, as a tap on its model does.
    void TakeBlock(Int3 cell) {
        GridBlockPtr block = Grid().GetBlockAtPosition(cell);
        ASSERT_TRUE(block && block->gameBlock) << "no model at " << cell;
        block->gameBlock->OnMouseUp();
    }
    int Gold() const { return CurrencyManager::instance->GetCurrencyValue(CurrencyType::Gold); }
    long long ShownGold() const { return goldCounter->ShownAmount(); }

    Scene scene;
    HudSettings settings;
    PuzzleScene puzzle;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    GameplayPanel* gameplayPanel = nullptr;
    FinishSuccessPanel* successPanel = nullptr;
    FinishFailPanel* failPanel = nullptr;
    CurrencyController* goldCounter = nullptr;
    UIManager* uiManager = nullptr;

private:
    CurrencyController& MakeGoldCounter() {
        GameObject& bar = scene.CreateGameObject("Gold", &canvas->transform);
        RectTransform::Ensure(bar).Place({0, 1}, {300, 100}, {200, -100});
        CurrencyController& counter = bar.AddComponent<CurrencyController>();
        counter.currencyType = CurrencyType::Gold;
        GameObject& label = scene.CreateGameObject("Amount", &bar.transform);
        RectTransform::Ensure(label);
        counter.currencyText = &label.AddComponent<zorvik::Text>();
        return counter;
    }
};

class HudTest : public ::testing::Test, public Hud {};

// Counts the raises of an event with no arguments while it lives.
class Counter : public Object {
public:
    explicit Counter(Event<>& event) : _event(event) { _event.Subscribe(this, &Counter::Hit); }
    ~Counter() override { _event.Unsubscribe(this, &Counter::Hit); }
    int count = 0;

private:
    void Hit() { ++count; }
    Event<>& _event;
};

}  // namespace zorvik::test
