// The daily puzzle in the assembled game: started from the menu, played by the solver's taps and
// won, it pays its gold once that day on top of the level reward and leaves the saved level alone,
// also across a restart.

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
#include "tests/game/scene/game_run.h"

namespace zorvik {
namespace {

using Gold = CurrencySaveController;

int StoredGold() {
    return Gold::GetCurrentAmount(Gold::CurrencyType::Gold, 0);
}

// Plays today's puzzle to its win with the solver's taps; returns the gold it brought.
int WinTodaysPuzzle(Scene& scene) {
    GameManager& manager = *GameManager::Instance;
    const int before = StoredGold();
    EXPECT_TRUE(StartDailyPuzzle());
    EXPECT_EQ(manager.CurrentGameState(), GameState::Gameplay);
    GridLevelController& levels = *manager.gameplayController->levelController;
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

}  // namespace
}  // namespace zorvik
