// Which block may leave, and what taking one does to the grid.

#include "game/puzzle/grid_helper.h"
#include "tests/game/puzzle/puzzle_fixture.h"

namespace zorvik::test {
namespace {

// Loads small stages into a GridController without models, then asks CanMoveOut about single
// blocks and takes blocks off with RemoveGridBlock. That call's second argument says whether the
// removal is a move: with true, boxes beside the block open and its spawner sends the next colour;
// with false, the cells are freed and nothing else follows. Blocks are addressed by their place in
// gridBlocks, which follows the order of the Stage calls, with spawned blocks at the end and later
// ones sliding down after a removal.
class MoveOutRuleTest : public SceneTest {};

TEST_F(MoveOutRuleTest, OnlyTheColumnAboveEitherCellCounts) {
    struct Case {
        const char* what;
        Stage stage;
        bool canLeave;  // block 0
    };
    const Case cases[] = {
        {"nothing above", Stage({3, 3, 3}).Playable(Red, {0, 0, 0}, {1, 0, 0}), true},
        {"top layer", Stage({3, 3, 3}).Playable(Red, {0, 2, 0}, {1, 2, 0}), true},
        {"a block two layers over the second cell",
         Stage({3, 3, 3}).Playable(Red, {0, 0, 0}, {1, 0, 0}).Playable(Blue, {1, 2, 0}, {2, 2, 0}),
         false},
        {"a block beside and below does not block",
         Stage({3, 3, 3})
             .Playable(Red, {0, 1, 0}, {1, 1, 0})
             .Playable(Blue, {0, 1, 1}, {1, 1, 1})
             .Playable(Green, {0, 0, 0}, {1, 0, 0}),
         true},
        {"standing upright, its upper cell blocks its lower one",
         Stage({3, 3, 3}).Playable(Red, {0, 0, 0}, {0, 1, 0}), false},
        {"a static block above",
         Stage({3, 3, 3}).Playable(Red, {0, 0, 0}, {1, 0, 0}).Static({0, 1, 0}), false},
        {"a spawner above",
         Stage({3, 3, 3}).Playable(Red, {0, 0, 0}, {1, 0, 0}).Spawner({1, 1, 0}, {2, 1, 0}, {}),
         false},
    };
    for (const Case& c : cases) {
        // A new grid for each case, so no block of an earlier case can stand in the column being
        // checked.
        GridController& grid = MakeGrid(c.stage);
        EXPECT_EQ(grid.CanMoveOut(*grid.gridBlocks[0]), c.canLeave) << c.what;
    }
}

TEST_F(MoveOutRuleTest, AConnectedBlockWaitsForItsPartner) {
    GridController& grid = MakeGrid(Stage({3, 2, 3})
                                        .Playable(Red, {0, 0, 0}, {1, 0, 0})
                                        .Playable(Blue, {0, 0, 1}, {1, 0, 1})
                                        .Playable(Green, {0, 1, 1}, {0, 1, 2})
                                        .Connect(0, 1));
    // Nothing lies over the red block itself: green's cell {0, 1, 1} is above blue's {0, 0, 1}.
    // Red is held back by the connection alone, and taking green off frees the pair.
    EXPECT_FALSE(grid.CanMoveOut(*grid.gridBlocks[0])) << "its partner lies under the green block";
    EXPECT_FALSE(grid.CanMoveOut(*grid.gridBlocks[1]));
    grid.RemoveGridBlock(grid.gridBlocks[2], true);
    EXPECT_TRUE(grid.CanMoveOut(*grid.gridBlocks[0]));
}

TEST_F(MoveOutRuleTest, TakingABlockOpensEveryBoxBesideAboveOrBelowEitherCell) {
    // Block 0 along x at the centre; six boxed neighbours touch it on different sides and cells.
    GridController& grid =
        MakeGrid(Stage({4, 3, 3})
                     .Playable(Red, {1, 1, 1}, {2, 1, 1})
                     .Playable(Blue, {3, 1, 0}, {3, 1, 1}, true)     // x + 1 of cell 2
                     .Playable(Blue, {0, 1, 1}, {0, 1, 2}, true)     // x - 1 of cell 1
                     .Playable(Blue, {1, 2, 1}, {1, 2, 2}, true)     // above
                     .Playable(Blue, {2, 0, 1}, {3, 0, 1}, true)     // below
                     .Playable(Green, {1, 1, 2}, {2, 1, 2}, true)    // z + 1
                     .Playable(Green, {1, 1, 0}, {2, 1, 0}, true)    // z - 1
                     .Playable(Green, {0, 0, 0}, {0, 0, 1}, true));  // diagonal
    grid.RemoveGridBlock(grid.gridBlocks[0], true);
    // With block 0 gone the list has moved down by one: the six neighbours are now 0 to 5 and the
    // diagonal block is last, which is why the loop stops one short of the end.
    for (std::size_t i = 0; i + 1 < grid.gridBlocks.size(); ++i)
        EXPECT_FALSE(grid.gridBlocks[i]->isBoxed) << "neighbour " << i;
    EXPECT_TRUE(grid.gridBlocks.back()->isBoxed) << "a diagonal block is not a neighbour";
}

TEST_F(MoveOutRuleTest, TakingASpawnedBlockBringsTheNextColourIntoTheSameCells) {
    GridController& grid = MakeGrid(Stage({3, 1, 3}).Spawner({0, 0, 0}, {1, 0, 0}, {Red, Blue}));
    const GridBlockPtr spawner = grid.gridBlocks[0];
    // The first colour is asked for by hand; the next one comes out of RemoveGridBlock itself.
    grid.SpawnNewBlockIfNeeded(spawner);
    ASSERT_EQ(grid.gridBlocks.size(), 2u);
    // A pointer of its own, not a reference into gridBlocks: the entry goes away with the removal
    // below, while the block is still needed to compare with LastRemovedBlock.
    const GridBlockPtr red = grid.gridBlocks[1];
    EXPECT_TRUE(red->isSpawned);
    EXPECT_EQ(red->spawnerBlock, spawner);
    // The spawner runs from {0, 0, 0} to {1, 0, 0}, so d is {1, 0, 0} and the first spawn cell is
    // a + {0, 0, 1}; the second is {1, 0, 1}.
    EXPECT_EQ(red->tiles[0].position, (Int3{0, 0, 1}));
    EXPECT_EQ(spawner->spawnList, std::vector<TileColor>{Blue});

    grid.RemoveGridBlock(red, true);
    // Still two, since red left and blue arrived within the same call.
    ASSERT_EQ(grid.gridBlocks.size(), 2u);
    const GridBlockPtr blue = grid.gridBlocks[1];
    EXPECT_EQ(blue->tileColor, Blue);
    EXPECT_EQ(grid.LastRemovedBlock(), red);
    EXPECT_EQ(grid.LastSpawnedBlock(), blue);
    EXPECT_TRUE(grid.IsPositionFilled({1, 0, 1}));

    grid.RemoveGridBlock(blue, true);
    EXPECT_EQ(grid.gridBlocks.size(), 1u) << "the spawner stays with its empty queue";
    // A move that spawns nothing clears the record; blue must not linger there as the last spawned
    // block.
    EXPECT_EQ(grid.LastSpawnedBlock(), nullptr);
    EXPECT_EQ(grid.CountPlayableBlocks(), 0) << "the grid counts as cleared";
}

TEST_F(MoveOutRuleTest, ASpawnerWhoseCellsAreTakenKeepsItsColourForLater) {
    GridController& grid = MakeGrid(Stage({3, 1, 3}).Spawner({0, 0, 0}, {1, 0, 0}, {Red, Blue}));
    const GridBlockPtr spawner = grid.gridBlocks[0];
    // Covers both spawn cells, {0, 0, 1} and {1, 0, 1}.
    const GridBlockPtr blocker = grid.AddPlayableGridBlock(Green, {{0, 0, 1}, {1, 0, 1}});
    grid.SpawnNewBlockIfNeeded(spawner);
    EXPECT_EQ(grid.gridBlocks.size(), 2u);
    EXPECT_EQ(spawner->spawnList, (std::vector<TileColor>{Red, Blue})) << "no colour is lost";
    EXPECT_EQ(grid.GetBlockAtPosition({0, 0, 1}), blocker);
    EXPECT_EQ(grid.LastSpawnedBlock(), nullptr);

    // Taken off as no move, so the red block that appears next can come only from the explicit
    // spawn call.
    grid.RemoveGridBlock(blocker, false);
    grid.SpawnNewBlockIfNeeded(spawner);
    EXPECT_EQ(grid.GetBlockAtPosition({0, 0, 1})->tileColor, Red);
    EXPECT_EQ(spawner->spawnList, std::vector<TileColor>{Blue});
}

TEST_F(MoveOutRuleTest, RemovalsThatAreNoMoveTouchNothingElse) {
    // The boxed green block touches the spawn cell {1, 0, 1} from x + 1, so a real move of the
    // spawned block would open it. Without that contact the check on the box would prove nothing.
    GridController& grid = MakeGrid(Stage({3, 1, 3})
                                        .Spawner({0, 0, 0}, {1, 0, 0}, {Red, Blue})
                                        .Playable(Green, {2, 0, 1}, {2, 0, 2}, true));
    grid.SpawnNewBlockIfNeeded(grid.gridBlocks[0]);
    const GridBlockPtr spawned = grid.gridBlocks.back();
    grid.RemoveGridBlock(spawned, false);
    EXPECT_TRUE(grid.gridBlocks[1]->isBoxed) << "no box opens";
    EXPECT_EQ(grid.gridBlocks.size(), 2u) << "nothing spawns";
    EXPECT_FALSE(grid.HasMovesToUndo()) << "the undo record stays as it was";
    EXPECT_FALSE(grid.IsPositionFilled({0, 0, 1}));
}

TEST_F(MoveOutRuleTest, RemovingABlockTwiceFreesOnlyItsOwnCells) {
    GridController& grid = MakeGrid(Stage({3, 1, 3}).Playable(Red, {0, 0, 0}, {1, 0, 0}));
    const GridBlockPtr red = grid.gridBlocks[0];
    grid.RemoveGridBlock(red, true);
    const GridBlockPtr blue = grid.AddPlayableGridBlock(Blue, {{0, 0, 0}, {1, 0, 0}});
    // Red still remembers the cells that blue now fills. Freeing them by position alone, without
    // checking who owns them, would wipe blue from the grid.
    grid.RemoveGridBlock(red, true);
    EXPECT_TRUE(grid.IsPositionFilled({0, 0, 0}));
    EXPECT_EQ(grid.GetBlockAtPosition({1, 0, 0}), blue);
}

}  // namespace
}  // namespace zorvik::test
