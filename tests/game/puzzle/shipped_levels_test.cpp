// The levels the game ships: they load cleanly, teach in order, and every one is won in the real
// game by playing the solver's taps.

#include <filesystem>

#include "game/puzzle/level_list.h"
#include "game/puzzle/level_solver.h"
#include "tests/game/puzzle/puzzle_fixture.h"

namespace zorvik::test {
namespace {

const std::filesystem::path kContent = std::filesystem::path(ZORVIK_SOURCE_DIR) / "content";

class ShippedLevelsTest : public PlayTest {
protected:
    static const LevelList::Result& Levels() {
        static const LevelList::Result levels = LevelList::Load(kContent, false);
        return levels;
    }
};

TEST_F(ShippedLevelsTest, LoadWithoutAProblemAndHandOutColoursInThrees) {
    const LevelList::Result& levels = Levels();
    EXPECT_FALSE(levels.problems.HasErrors()) << levels.problems.Summary();
    EXPECT_TRUE(levels.problems.Warnings().empty());
    ASSERT_GE(levels.levels.size(), 40u);
    std::size_t stages = 0;
    bool small = false, big = false;
    for (std::size_t l = 0; l < levels.levels.size(); ++l) {
        const auto& level = levels.levels[l];
        EXPECT_LE(level.stages.size(), 3u);
        for (const GridLevelDataPtr& stage : level.stages) {
            ++stages;
            (stage->shipType == GridLevelData::ShipType::Small ? small : big) = true;
            for (int count : LevelSolver(*stage).ColorCounts())
                EXPECT_EQ(count % 3, 0) << stage->name;
        }
    }
    EXPECT_GE(stages, 55u);
    EXPECT_TRUE(small && big);
    const GridLevelData& first = *levels.levels[0].stages[0];
    EXPECT_TRUE(first.showTapTutorial && first.showTutorialText && !first.tutorialText.empty());
}

TEST_F(ShippedLevelsTest, EveryLevelIsWonByPlayingTheSolversTaps) {
    const LevelList::Result& levels = Levels();
    for (std::size_t l = 0; l < levels.levels.size(); ++l) {
        SCOPED_TRACE("level " + std::to_string(l + 1));
        Play play;
        play.Build({levels.levels[l].stages});
        for (const GridLevelDataPtr& stage : levels.levels[l].stages) {
            const LevelSolver solver(*stage);
            const LevelSolver::Solution solution = solver.Solve();
            ASSERT_TRUE(solution.winnable) << stage->name;
            for (int tap : solution.taps) {
                // A lost or finished attempt has another stage (or none) in the grid: stop here
                // rather than ask it for cells of this one.
                ASSERT_EQ(play.puzzle.gameManager->CurrentGameState(), GameState::Gameplay)
                    << stage->name << " ended before its tap " << tap;
                const GridBlockPtr block = play.Grid().GetBlockAtPosition(solver.CellOf(tap));
                ASSERT_TRUE(block) << stage->name;
                if (!block->gameBlock) play.scene.Advance(0.31f);  // a spawned block's model
                play.Tap(solver.CellOf(tap));
            }
        }
        play.scene.Advance(1.1f);
        EXPECT_EQ(play.puzzle.gameManager->CurrentGameState(), GameState::FinishSuccess);
        EXPECT_EQ(LevelSaveData::GetLevel(), 2) << "the win moved the saved level on";
        Store::OpenInMemory();
    }
}

}  // namespace
}  // namespace zorvik::test
