// The daily puzzle in the assembled game: started from the menu, played by the solver's taps and
// won, it pays its gold once that day on top of the level reward and leaves the saved level alone,
// also across a restart; lost, it is tried again or left for the menu from the fail screen.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/core.h"
#include "game/core/gameplay_controller.h"
#include "game/core/level_save_data.h"
#include "game/economy/currency_save_controller.h"
#include "game/puzzle/daily_puzzle.h"
#include "game/puzzle/game_block.h"
#include "game/puzzle/grid_level_controller.h"
#include "game/puzzle/level_loader.h"
#include "game/puzzle/level_solver.h"
#include "game/scene/daily_puzzle_entry.h"
#include "game/ui/finish_fail_panel.h"
#include "game/ui/gameplay_panel.h"
#include "tests/game/scene/game_run.h"

namespace zorvik {
namespace {

using Gold = CurrencySaveController;

int StoredGold() {
    return Gold::GetCurrentAmount(Gold::CurrencyType::Gold, 0);
}

GridLevelController& Levels() {
    return *GameManager::Instance->gameplayController->levelController;
}

// Gives the puzzle on screen up with the HUD's restart button; returns when the fail screen is up.
FinishFailPanel& GiveUp(Scene& scene) {
    scene.FindObjectOfType<GameplayPanel>()->restartButton->onClick.Raise();
    for (int frame = 0;
         frame < 60 && GameManager::Instance->CurrentGameState() != GameState::FinishFail; ++frame)
        scene.Step(1.0f / 60);
    EXPECT_EQ(GameManager::Instance->CurrentGameState(), GameState::FinishFail);
    return *scene.FindObjectOfType<FinishFailPanel>();
}

// Plays the puzzle on screen to its win with the solver's taps; returns the gold it brought.
int WinThePuzzleOnScreen(Scene& scene) {
    GameManager& manager = *GameManager::Instance;
    const int before = StoredGold();
    EXPECT_EQ(manager.CurrentGameState(), GameState::Gameplay);
    GridLevelController& levels = Levels();
    EXPECT_TRUE(levels.IsPlayingOneOff());
    const GridLevelDataPtr stage = levels.activeStageData;
    const LevelSolver solver(*stage);
    const LevelSolver::Solution solution = solver.Solve();
    EXPECT_TRUE(solution.winnable);
    for (int tap : solution.taps) {
        GridController& grid = *levels.levelLoader->activeShip->grid;
        const GridBlockPtr block = grid.GetBlockAtPosition(solver.CellOf(tap));
        if (!block) break;
        if (!block->gameBlock) scene.Advance(0.31f);  // a spawned block's model
        block->gameBlock->OnMouseUp();
    }
    scene.Advance(1.1f);
    EXPECT_EQ(manager.CurrentGameState(), GameState::FinishSuccess);
    return StoredGold() - before;
}

int WinTodaysPuzzle(Scene& scene) {
    EXPECT_TRUE(StartDailyPuzzle());
    return WinThePuzzleOnScreen(scene);
}

class DailyPuzzleSceneTest : public testing::Test {
protected:
    void SetUp() override {
        _dir = std::filesystem::temp_directory_path() /
               ("zorvik-daily-puzzle-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_dir);
        Store::Open(_dir.string());
        Clock::Set(DateTime::Make(2026, 12, 24, 9, 30));
    }
    void TearDown() override {
        Store::Close();
        Clock::UseSystem();
        std::filesystem::remove_all(_dir);
    }
    std::filesystem::path _dir;
};

TEST_F(DailyPuzzleSceneTest, AWinPaysTheDaysGoldOnceAndKeepsTheSavedLevel) {
    const int level = 10;
    int firstWin = 0;
    RunToMenu(_dir.string(), [&](Scene& scene) {
        LevelSaveData::SetLevel(level);
        Gold::SetCurrencyAmount(Gold::CurrencyType::Gold, 500);
        firstWin = WinTodaysPuzzle(scene);
        EXPECT_EQ(LevelSaveData::GetLevel(), level);
    });
    RunToMenu(_dir.string(), [&](Scene& scene) {
        EXPECT_FALSE(DailyPuzzle::Pays(DailyPuzzle::Today())) << "the paid day is kept";
        const int secondWin = WinTodaysPuzzle(scene);
        EXPECT_GT(secondWin, 0) << "the level's own reward";
        EXPECT_EQ(firstWin - secondWin, DailyPuzzle::kBaseReward) << "the day's gold, once";
        EXPECT_EQ(LevelSaveData::GetLevel(), level);
        Clock::Advance(TimeSpan::FromDays(1));
        EXPECT_EQ(DailyPuzzle::StreakOn(DailyPuzzle::Today()), 1);
    });
}

// A loss pays nothing and costs nothing: Try Again brings the same puzzle back at once, and its
// win pays the day as a first try would; leaving for the menu keeps the saved level, and the day
// can still be won.
TEST_F(DailyPuzzleSceneTest, ALostPuzzleIsTriedAgainOrLeftWithTheDayAndTheLevelAsTheyWere) {
    const int level = 10;
    RunToMenu(_dir.string(), [&](Scene& scene) {
        LevelSaveData::SetLevel(level);
        const int today = DailyPuzzle::Today();
        const int gold = StoredGold();
        ASSERT_TRUE(StartDailyPuzzle());
        FinishFailPanel& fail = GiveUp(scene);
        EXPECT_EQ(StoredGold(), gold);
        fail.passButton->onClick.Raise();
        for (int frame = 0; frame < 60; ++frame) scene.Step(1.0f / 60);
        EXPECT_EQ(GameManager::Instance->CurrentGameState(), GameState::Menu);
        EXPECT_EQ(LevelSaveData::GetLevel(), level);
        EXPECT_FALSE(Levels().IsPlayingOneOff()) << "the saved level is behind the menu";
        EXPECT_TRUE(DailyPuzzle::Pays(today));

        ASSERT_TRUE(StartDailyPuzzle());
        const GridLevelDataPtr puzzle = Levels().activeStageData;
        GiveUp(scene).retryButton->onClick.Raise();
        EXPECT_EQ(GameManager::Instance->CurrentGameState(), GameState::Gameplay);
        EXPECT_TRUE(Levels().IsPlayingOneOff());
        EXPECT_EQ(Levels().activeStageData, puzzle);
        scene.Step(1.0f / 60);
        EXPECT_GT(WinThePuzzleOnScreen(scene), DailyPuzzle::kBaseReward);
        EXPECT_FALSE(DailyPuzzle::Pays(today));
        EXPECT_EQ(DailyPuzzle::StreakOn(today), 1) << "paid as the first win of a streak";
        EXPECT_EQ(LevelSaveData::GetLevel(), level);
    });
}

}  // namespace
}  // namespace zorvik
