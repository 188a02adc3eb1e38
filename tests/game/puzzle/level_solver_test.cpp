// The solver: verdicts on small stages, the room it finds, random play, and agreement with the
// game itself tap by tap.

#include "game/puzzle/level_solver.h"

#include <map>

#include "tests/game/puzzle/puzzle_fixture.h"

namespace zorvik::test {
namespace {

// A row of flat blocks along z = 0, one per colour given.
Stage Row(std::vector<TileColor> colors) {
    Stage stage({int(colors.size()) * 2, 2, 3});
    for (std::size_t i = 0; i < colors.size(); ++i)
        stage.Playable(colors[i], {int(i) * 2, 0, 0}, {int(i) * 2 + 1, 0, 0});
    return stage;
}

TEST(LevelSolverTest, VerdictsFollowTheRules) {
    struct Case {
        const char* what;
        Stage stage;
        int leastFree;  // -1: cannot be won
    };
    const Case cases[] = {
        {"three of a kind", Row({Red, Red, Red}), 5},
        {"six colours fill six slots", Row({Red, Blue, Green, Yellow, Purple, Pink}), 1},
        {"the seventh colour fills the dock, even as the last block",
         Row({Red, Blue, Green, Yellow, Purple, Pink, Orange}), -1},
        {"upright blocks never leave", Stage({2, 2, 2}).Playable(Red, {0, 0, 0}, {0, 1, 0}), -1},
        {"nor blocks under stone",
         Stage({2, 2, 2}).Playable(Red, {0, 0, 0}, {1, 0, 0}).Static({1, 1, 0}), -1},
        {"a box with no neighbour stays shut",
         Stage({4, 1, 4})
             .Playable(Red, {0, 0, 0}, {1, 0, 0}, true)
             .Playable(Red, {3, 0, 2}, {3, 0, 3})
             .Playable(Red, {0, 0, 3}, {1, 0, 3}),
         -1},
        {"a neighbour opens it",
         Stage({4, 1, 4})
             .Playable(Red, {0, 0, 0}, {1, 0, 0}, true)
             .Playable(Red, {2, 0, 0}, {2, 0, 1})
             .Playable(Red, {0, 0, 3}, {1, 0, 3}),
         5},
        // Two reds wait in the dock for the blue that completes the blues, or the other way round.
        {"a spawner's queue is part of the stage",
         Stage({3, 1, 3})
             .Spawner({0, 0, 0}, {1, 0, 0}, {Red, Red, Blue})
             .Playable(Blue, {2, 0, 0}, {2, 0, 1})
             .Playable(Blue, {0, 0, 2}, {1, 0, 2}),
         3},
        // Six colours open, then a pair: it needs two free slots and there is only one.
        {"a pair needs two free slots",
         Stage({12, 2, 2})
             .Playable(Red, {0, 0, 0}, {1, 0, 0})
             .Playable(Blue, {2, 0, 0}, {3, 0, 0})
             .Playable(Green, {4, 0, 0}, {5, 0, 0})
             .Playable(Yellow, {6, 0, 0}, {7, 0, 0})
             .Playable(Purple, {8, 0, 0}, {9, 0, 0})
             .Playable(Pink, {0, 0, 1}, {1, 0, 1})
             .Playable(Pink, {2, 0, 1}, {3, 0, 1})
             .Connect(5, 6)
             .Playable(Orange, {10, 0, 0}, {11, 0, 0}),
         -1},
    };
    for (const Case& c : cases) {
        const LevelSolver solver(*c.stage.Build());
        const LevelSolver::Room room = solver.LeastFreeSlotsOnBestPath();
        EXPECT_EQ(room.leastFree, c.leastFree) << c.what;
        EXPECT_TRUE(room.proven) << c.what;
        const LevelSolver::Solution solution = solver.Solve();
        EXPECT_EQ(solution.winnable, c.leastFree >= 1) << c.what;
        if (solution.winnable) {
            EXPECT_GE(solver.LeastFreeOnPath(solution.taps), 1) << c.what;
        }
    }
}

TEST(LevelSolverTest, OrderMattersAndTheSolverFindsTheOrder) {
    // Under each top block lies a colour that completes only if taken in the right order; random
    // play loses some games, the solver none.
    Stage stage({6, 2, 4});
    const TileColor bottom[] = {Red, Blue, Green, Yellow, Purple, Pink};
    for (int i = 0; i < 6; ++i) stage.Playable(bottom[i], {i, 0, 0}, {i, 0, 1});
    const TileColor top[] = {Red,    Red,    Blue,   Blue,   Green, Green,
                             Yellow, Yellow, Purple, Purple, Pink,  Pink};
    for (int i = 0; i < 6; ++i) {
        stage.Playable(top[2 * i], {i, 0, 2}, {i, 0, 3});
        stage.Playable(top[2 * i + 1], {i, 1, 0}, {i, 1, 1});
    }
    const LevelSolver solver(*stage.Build());
    EXPECT_EQ(solver.BlockCount(), 18);
    EXPECT_TRUE(solver.Solve().winnable);
    const double rate = solver.RandomWinRate(500, 3);
    EXPECT_GT(rate, 0.0);
    EXPECT_LT(rate, 1.0);
    EXPECT_EQ(solver.RandomWinRate(500, 3), rate) << "seeded games repeat";
    EXPECT_EQ(solver.ColorCounts()[std::size_t(Red)], 3);
}

TEST(LevelSolverTest, TooManyBlocksIsSaidRatherThanGuessed) {
    Stage stage({16, 1, 16});
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z + 1 < 16; z += 2) stage.Playable(Red, {x, 0, z}, {x, 0, z + 1});
    stage.Spawner({0, 0, 0}, {0, 0, 1}, std::vector<TileColor>(200, Red));
    const LevelSolver solver(*stage.Build());
    EXPECT_NE(solver.Problem().find("at most 256"), std::string::npos);
    EXPECT_FALSE(solver.Solve().winnable);
}

// Sixty-two blocks side by side in nine colours: no order wins, and there are far too many orders
// to try them all. The search stops at its limit and says it gave up rather than that the stage is
// lost; a search with room enough to finish is never said to have given up.
TEST(LevelSolverTest, ASearchBeyondItsLimitIsUndecidedNotLost) {
    const TileColor colours[] = {
        Green, Red, Blue, Yellow, Purple, Pink, Orange, Gray, TileColor::DarkGray};
    Stage vast({16, 1, 8});
    for (int n = 0; n < 62; ++n)
        vast.Playable(colours[n % 9], {(n % 8) * 2, 0, n / 8}, {(n % 8) * 2 + 1, 0, n / 8});
    const LevelSolver solver(*vast.Build());
    const LevelSolver::Solution stopped = solver.Solve(1, 5000);
    EXPECT_FALSE(stopped.winnable);
    EXPECT_TRUE(stopped.gaveUp);
    EXPECT_EQ(stopped.statesVisited, 5001);
    const LevelSolver::Room room = solver.LeastFreeSlotsOnBestPath(100, 5000);
    EXPECT_EQ(room.leastFree, -1);
    EXPECT_FALSE(room.proven);

    const LevelSolver small(*Row({Red, Blue, Green, Yellow, Purple, Pink, Orange}).Build());
    EXPECT_FALSE(small.Solve(1, 5000).gaveUp);
}

// Six single blocks stacked over a connected pair must all go first; they leave two reds, two
// blues, a green and a yellow in the dock, one slot empty. The pair (a red and a blue) would pop
// both threes at once, yet it needs two free slots: with seven slots the stage is lost, with eight
// it is won. Only the pair's rule tells the two apart.
Stage PairUnderSixSingles() {
    Stage stage({2, 4, 2});
    stage.Playable(Red, {0, 0, 0}, {1, 0, 0});
    stage.Playable(Blue, {0, 0, 1}, {1, 0, 1});
    stage.Connect(0, 1);
    const TileColor singles[] = {Green, Yellow, Red, Blue, Red, Blue};
    for (int layer = 1; layer <= 3; ++layer) {
        stage.Playable(singles[2 * (layer - 1)], {0, layer, 0}, {1, layer, 0});
        stage.Playable(singles[2 * (layer - 1) + 1], {0, layer, 1}, {1, layer, 1});
    }
    return stage;
}

TEST(LevelSolverTest, APairThatWouldPopTwoThreesStillNeedsTwoFreeSlots) {
    const GridLevelDataPtr stage = PairUnderSixSingles().Build();
    const LevelSolver::Solution sevenSlots = LevelSolver(*stage).Solve();
    EXPECT_FALSE(sevenSlots.winnable);
    EXPECT_FALSE(sevenSlots.gaveUp) << "decided, not abandoned";
    const LevelSolver eight(*stage, 8);
    const LevelSolver::Solution eightSlots = eight.Solve();
    ASSERT_TRUE(eightSlots.winnable);
    EXPECT_EQ(eightSlots.taps.size(), 7u) << "six singles, then the pair as one tap";
    EXPECT_EQ(eight.LeastFreeOnPath(eightSlots.taps), 2);
}

// Random tap sequences from the solver, played in the real scene: after every tap the game agrees
// on the blocks left, the dock, and the end.
class SolverAgreesWithPlayTest : public PlayTest {};

TEST_F(SolverAgreesWithPlayTest, TapByTap) {
    const GridLevelDataPtr stages[] = {
        Stage({5, 2, 4})
            .Playable(Red, {0, 0, 0}, {1, 0, 0}, true)
            .Playable(Blue, {2, 0, 0}, {2, 0, 1})
            .Playable(Green, {0, 1, 0}, {0, 1, 1})
            .Playable(Green, {1, 1, 0}, {1, 1, 1})
            .Connect(2, 3)
            .Spawner({4, 0, 2}, {4, 0, 3}, {Red, Blue, Green, Red})
            .Playable(Blue, {0, 0, 2}, {1, 0, 2})
            .Static({0, 0, 3})
            .Playable(Yellow, {0, 1, 3}, {1, 1, 3})
            .Playable(Yellow, {1, 0, 3}, {2, 0, 3})
            .Playable(Yellow, {2, 1, 2}, {3, 1, 2}),
        Stage({4, 3, 2})
            .Playable(Red, {0, 0, 0}, {1, 0, 0})
            .Playable(Blue, {2, 0, 0}, {3, 0, 0})
            .Playable(Green, {0, 1, 0}, {0, 1, 1})
            .Playable(Purple, {1, 1, 0}, {2, 1, 0})
            .Playable(Pink, {3, 1, 0}, {3, 1, 1})
            .Playable(Orange, {1, 2, 0}, {2, 2, 0})
            .Playable(Yellow, {0, 0, 1}, {1, 0, 1})
            .Playable(Gray, {2, 0, 1}, {2, 1, 1}),
    };
    Rng rng(11);
    std::map<GameState, int> endings;
    for (const GridLevelDataPtr& stage : stages) {
        const LevelSolver solver(*stage);
        for (int game = 0; game < 6; ++game) {
            SCOPED_TRACE("game " + std::to_string(game));
            Play play;
            play.Build({{stage}});
            std::vector<int> taps;
            for (;;) {
                play.scene.Advance(0.35f);  // spawned models have come
                const std::vector<int> legal = solver.TapsAfter(taps);
                if (legal.empty()) break;
                const int tap = legal[std::size_t(rng.Range(0, int(legal.size())))];
                taps.push_back(tap);
                play.Tap(solver.CellOf(tap));
                const int free = solver.FreeSlotsAfter(taps);
                if (free < 0) {
                    EXPECT_FALSE(play.puzzle.gameplayController->IsActive) << "lost";
                    break;
                }
                EXPECT_EQ(play.TheDock().GetEmptySlotCount(), free);
                EXPECT_EQ(play.Grid().CountPlayableBlocks(), solver.BlocksInBoxAfter(taps));
                if (!play.puzzle.gameplayController->IsActive) {
                    EXPECT_EQ(play.Grid().CountPlayableBlocks(), 0) << "won";
                    break;
                }
            }
            play.scene.Advance(1.1f);
            const GameState end = play.puzzle.gameManager->CurrentGameState();
            ++endings[end];
            if (solver.FreeSlotsAfter(taps) < 0)
                EXPECT_EQ(end, GameState::FinishFail);
            else if (play.Grid().CountPlayableBlocks() == 0)
                EXPECT_EQ(end, GameState::FinishSuccess);
            else
                EXPECT_EQ(end, GameState::Gameplay) << "stuck: nothing more can be taken";
        }
    }
    EXPECT_GT(endings[GameState::FinishSuccess], 0);
    EXPECT_GT(endings[GameState::FinishFail], 0);
}

TEST_F(SolverAgreesWithPlayTest, APairWithOneFreeSlotIsRefusedInTheGameToo) {
    const GridLevelDataPtr stage = PairUnderSixSingles().Build();
    const LevelSolver solver(*stage);
    Build({{stage}});
    std::vector<int> taps;
    for (std::vector<int> legal = solver.TapsAfter(taps); !legal.empty();
         legal = solver.TapsAfter(taps)) {
        scene.Advance(0.35f);
        taps.push_back(legal.front());
        Tap(solver.CellOf(taps.back()));
    }
    ASSERT_EQ(taps.size(), 6u) << "the solver offers the pair no tap";
    scene.Advance(0.6f);
    EXPECT_EQ(TheDock().GetEmptySlotCount(), 1);
    Tap({0, 0, 0});
    Tap({0, 0, 1});
    scene.Advance(1.1f);
    EXPECT_EQ(Grid().CountPlayableBlocks(), 2) << "the pair stays in the box";
    EXPECT_EQ(TheDock().GetEmptySlotCount(), 1);
    EXPECT_TRUE(puzzle.gameplayController->IsActive);
    EXPECT_EQ(puzzle.gameManager->CurrentGameState(), GameState::Gameplay);
}

TEST_F(SolverAgreesWithPlayTest, TheSolutionWinsTheRealGame) {
    const GridLevelDataPtr stage = Stage({6, 2, 4})
                                       .Playable(Red, {0, 1, 0}, {1, 1, 0})
                                       .Playable(Blue, {0, 0, 0}, {1, 0, 0})
                                       .Playable(Red, {2, 0, 0}, {3, 0, 0}, true)
                                       .Spawner({4, 0, 2}, {5, 0, 2}, {Blue, Red, Blue})
                                       .Playable(Green, {0, 0, 2}, {0, 0, 3})
                                       .Playable(Green, {1, 0, 2}, {1, 0, 3})
                                       .Connect(4, 5)
                                       .Playable(Green, {2, 1, 2}, {3, 1, 2});
    const LevelSolver solver(*stage);
    const LevelSolver::Solution solution = solver.Solve();
    ASSERT_TRUE(solution.winnable);
    Build({{stage}});
    for (int tap : solution.taps) {
        scene.Advance(0.35f);
        Tap(solver.CellOf(tap));
    }
    scene.Advance(1.1f);
    EXPECT_EQ(puzzle.gameManager->CurrentGameState(), GameState::FinishSuccess);
}

}  // namespace
}  // namespace zorvik::test
