// The solver's verdict as the editor shows it: a stage that can be won, one that cannot, one the
// search gives up on; and the worker that judges them off the main thread, keeping only the
// verdict on the stage asked for last.

#include <gtest/gtest.h>

#include "app/editor/stage_verdict.h"
#include "game/puzzle/level_solver.h"

namespace zorvik {
namespace {

GridBlockPtr Domino(TileColor color, Int3 a, Int3 b) {
    auto block = std::make_shared<GridBlock>();
    block->tileColor = color;
    block->tiles = {{block.get(), a}, {block.get(), b}};
    return block;
}

// Three red dominoes side by side: any order wins, with the dock never more than two full.
GridLevelDataPtr Winnable() {
    auto stage = std::make_shared<GridLevelData>();
    stage->resolution = {3, 1, 2};
    for (int x = 0; x < 3; ++x)
        stage->gridBlocks.push_back(Domino(TileColor::Red, {x, 0, 0}, {x, 0, 1}));
    return stage;
}

// `colors` dominoes of different colours: the seventh in the dock fills it, whatever the order.
GridLevelDataPtr AllDifferent(int colors) {
    auto stage = std::make_shared<GridLevelData>();
    stage->resolution = {colors, 1, 2};
    for (int x = 0; x < colors; ++x)
        stage->gridBlocks.push_back(Domino(TileColor(x), {x, 0, 0}, {x, 0, 1}));
    return stage;
}

TEST(StageVerdictTest, AStageThatCanBeWonSaysHowRoomyItIs) {
    const StageVerdict verdict = JudgeStage(*Winnable(), LevelSolver::kCheckStateLimit);
    EXPECT_EQ(verdict.kind, StageVerdict::Kind::Winnable);
    EXPECT_DOUBLE_EQ(verdict.randomWinRate, 1.0);
    EXPECT_EQ(verdict.leastFree, 5) << "two reds wait in the dock before the third pops them";
    EXPECT_TRUE(verdict.leastFreeProven);
    ASSERT_EQ(verdict.Lines().size(), 3u);
    EXPECT_EQ(verdict.Lines()[0], "Winnable");
    EXPECT_EQ(verdict.Lines()[1], "Random play wins 100.0 % of 1000 games");
    EXPECT_EQ(verdict.Lines()[2], "Least free dock slots on the best path: 5");
}

TEST(StageVerdictTest, AStageThatCannotBeWonSaysSo) {
    const StageVerdict verdict = JudgeStage(*AllDifferent(7), LevelSolver::kCheckStateLimit);
    EXPECT_EQ(verdict.kind, StageVerdict::Kind::NotWinnable);
    EXPECT_EQ(verdict.randomWinRate, 0);
    EXPECT_NE(verdict.Lines()[0].find("Not winnable"), std::string::npos);
}

TEST(StageVerdictTest, ASearchCutShortIsUndecidedNotLost) {
    const StageVerdict verdict = JudgeStage(*AllDifferent(7), 3);
    EXPECT_EQ(verdict.kind, StageVerdict::Kind::Undecided);
    EXPECT_EQ(verdict.Lines()[0],
              "Undecided: the solver stopped at its limit of 3 positions without finding a way "
              "to win");
}

TEST(StageVerdictTest, TheWorkerKeepsOnlyTheVerdictOnTheLatestStage) {
    VerdictWorker worker(LevelSolver::kCheckStateLimit);
    EXPECT_FALSE(worker.IsBusy());
    worker.Request(Winnable());
    worker.Request(AllDifferent(7));
    worker.WaitUntilDone();
    std::optional<StageVerdict> verdict = worker.TakeLatest();
    ASSERT_TRUE(verdict);
    EXPECT_EQ(verdict->kind, StageVerdict::Kind::NotWinnable);
    EXPECT_FALSE(worker.TakeLatest()) << "each verdict is handed out once";

    worker.Request(Winnable());
    worker.Forget();
    worker.WaitUntilDone();
    EXPECT_FALSE(worker.IsBusy());
    EXPECT_FALSE(worker.TakeLatest()) << "a stage no longer wanted gets no verdict";
}

}  // namespace
}  // namespace zorvik
