// The levels the game ships: they load cleanly, teach in order, and every one is won in the real
// game by playing the solver's taps.

#include <filesystem>

#include "game/puzzle/difficulty_curve.h"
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
    ASSERT_GE(levels.levels.size(), 200u);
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
    EXPECT_GE(stages, 300u);
    EXPECT_TRUE(small && big);
    const GridLevelData& first = *levels.levels[0].stages[0];
    EXPECT_TRUE(first.showTapTutorial && first.showTutorialText && !first.tutorialText.empty());
}

// The first forty levels are laid out by hand, the rest made by the generator; every twenty levels
// bring both ships and a level of several stages.
TEST_F(ShippedLevelsTest, MadeLevelsFollowTheHandMadeOnesWithBothShipsAndSeveralStages) {
    const LevelList::Result& levels = Levels();
    for (std::size_t start = 0; start < levels.levels.size(); start += 20) {
        SCOPED_TRACE("levels from " + std::to_string(start + 1));
        bool small = false, big = false, several = false;
        for (std::size_t l = start; l < std::min(start + 20, levels.levels.size()); ++l) {
            several = several || levels.levels[l].stages.size() > 1;
            for (const GridLevelDataPtr& stage : levels.levels[l].stages) {
                (stage->shipType == GridLevelData::ShipType::Small ? small : big) = true;
                EXPECT_EQ(stage->generator != nullptr, l >= 40) << stage->name;
            }
        }
        EXPECT_TRUE(small && big && several);
    }
}

// The list gets harder on purpose: the random-play win rate falls along it, ten levels never go by
// without a rest once the first rules are taught, and each quarter of the list is harder than the
// one before even when its rests are left out. Measuring costs 1000 random games a stage.
TEST_F(ShippedLevelsTest, TheWinRateFallsAlongTheListWithRegularRests) {
    const DifficultyCurve curve = DifficultyCurve::Measure(Levels().Numbered());
    const int last = curve.Levels().back().number;
    ASSERT_GE(last, 200);
    EXPECT_LT(curve.Slope(1, last), 0.0);
    EXPECT_LT(curve.Slope(41, last), 0.0) << "the made levels carry the fall on";
    EXPECT_LE(curve.LongestStretchWithoutRest(9), 10);
    double previous = 1.0;
    for (int quarter = 0; quarter < 4; ++quarter) {
        double logSum = 0;
        int count = 0;
        for (const DifficultyCurve::Level& level : curve.Levels()) {
            if (level.rest || (level.number - 1) * 4 / last != quarter) continue;
            logSum += std::log10(std::max(level.winRate, 1e-4));
            ++count;
        }
        const double typical = std::pow(10.0, logSum / count);
        EXPECT_LT(typical, previous) << "quarter " << quarter + 1;
        previous = typical;
    }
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
