// The grid's data: addressing, colours, building from a layout, spawn cells and connections.

#include "game/puzzle/grid_helper.h"
#include "tests/game/puzzle/puzzle_fixture.h"

namespace zorvik::test {
namespace {

// The index is y * (x size * z size) + x * z size + z. In this box a step in z adds 1, a step in x
// adds 4 and a step in y adds 3 * 4 = 12, so (2, 1, 3) gives 12 + 8 + 3 = 23. The three sizes
// differ, so a mixed-up factor changes a result.
TEST(GridHelperTest, CellIndexRunsZThenXThenY) {
    const Int3 box{3, 2, 4};
    EXPECT_EQ(GridHelper::PosToGridIndex({0, 0, 0}, box), 0);
    EXPECT_EQ(GridHelper::PosToGridIndex({0, 0, 1}, box), 1);
    EXPECT_EQ(GridHelper::PosToGridIndex({1, 0, 0}, box), 4);
    EXPECT_EQ(GridHelper::PosToGridIndex({0, 1, 0}, box), 12);
    EXPECT_EQ(GridHelper::PosToGridIndex(2, 1, 3, box), 23);  // the last of 24 cells
}

TEST(GridHelperTest, ColoursAreExactAndUnknownOnesBlack) {
    // The comparison is exact, so the helper must arrive at the same float as n / 255.0f; a
    // rounded decimal could fail here.
    EXPECT_EQ(GridHelper::TileColorToColor(Red), (Rgba{231 / 255.0f, 76 / 255.0f, 60 / 255.0f, 1}));
    EXPECT_EQ(GridHelper::TileColorToColor(Pink), (Rgba{1, 105 / 255.0f, 180 / 255.0f, 1}));
    EXPECT_EQ(GridHelper::TileColorToColor(TileColor::Gray),
              GridHelper::TileColorToColor(TileColor::DarkGray));
    // One cast lies above the named colours and one below zero, so a lookup that checks just its
    // upper end would still fail.
    EXPECT_EQ(GridHelper::TileColorToColor(TileColor(9)), Rgba::Black());
    EXPECT_EQ(GridHelper::TileColorToColor(TileColor(-1)), Rgba::Black());
}

TEST(GridBlockTest, CopyKeepsSpawnFieldsOnlyForSpawners) {
    GridBlock spawner;
    spawner.type = BlockType::Spawner;
    // The parents start out null, so the address found in the copy has to come from the copying
    // itself.
    spawner.tiles = {{nullptr, {2, 0, 2}}, {nullptr, {3, 0, 2}}};
    spawner.spawnPos1 = {2, 0, 3};
    spawner.spawnPos2 = {3, 0, 3};
    spawner.spawnList = {Red, Blue};
    const GridBlock spawnerCopy(spawner);
    EXPECT_EQ(spawnerCopy.spawnList, spawner.spawnList);
    EXPECT_EQ(spawnerCopy.spawnPos2, (Int3{3, 0, 3}));
    EXPECT_EQ(spawnerCopy.tiles[1].parent, &spawnerCopy) << "the copy's tiles are its own";

    // Copied while its type is still Spawner, so it holds the filled spawnList and spawnPos1 (2,
    // 0, 3). The type at the time of the next copy decides that they are dropped.
    GridBlock playable(spawner);
    playable.type = BlockType::Playable;
    playable.isBoxed = true;
    const GridBlock playableCopy(playable);
    EXPECT_TRUE(playableCopy.spawnList.empty());
    EXPECT_EQ(playableCopy.spawnPos1, (Int3{0, 0, 0}));
    EXPECT_TRUE(playableCopy.isBoxed);
}

TEST(GridBlockTest, PivotIsTheMeanOfTheCells) {
    GridBlock block;
    // The z values 2 and 3 average to 2.5: a pivot can fall between cells, which is why it is not
    // an Int3.
    block.tiles = {{nullptr, {1, 0, 2}}, {nullptr, {1, 0, 3}}};
    EXPECT_EQ(block.GetPivotPosition(), (Vec3{1, 0, 2.5f}));
}

class GridModelTest : public SceneTest {};

TEST_F(GridModelTest, LoadingCopiesTheLayoutAndDropsOverlapsKeepingOrder) {
    const GridLevelDataPtr stage = Stage({4, 2, 4})
                                       .Playable(Red, {0, 0, 0}, {1, 0, 0})
                                       .Playable(Blue, {1, 0, 0}, {1, 0, 1})  // overlaps the first
                                       .Playable(Green, {2, 0, 0}, {3, 0, 0});
    GridController& grid = MakeGrid(stage);
    ASSERT_EQ(grid.gridBlocks.size(), 2u);
    EXPECT_EQ(grid.gridBlocks[0]->tileColor, Red);
    EXPECT_EQ(grid.gridBlocks[1]->tileColor, Green);
    EXPECT_NE(grid.gridBlocks[0], stage->gridBlocks[0]) << "play works on copies";
    // 4 * 2 * 4 cells: the upper layer has its entries even though no block stands there.
    EXPECT_EQ(grid.gridFill.size(), 32u);
    EXPECT_EQ(grid.GetBlockAtPosition({1, 0, 0}), grid.gridBlocks[0]);
    // The blue block is dropped whole, so its free cell stays empty too.
    EXPECT_EQ(grid.GetBlockAtPosition({1, 0, 1}), nullptr);
    EXPECT_EQ(
        grid.gridTiles[std::size_t(GridHelper::PosToGridIndex({3, 0, 0}, grid.resolution))]->parent,
        grid.gridBlocks[1].get());

    // If the grid shared its blocks with the layout, this yellow would survive the reload.
    grid.gridBlocks[0]->tileColor = Yellow;
    grid.LoadLevelData();
    EXPECT_EQ(grid.gridBlocks[0]->tileColor, Red) << "loading again starts from the layout";
}

TEST_F(GridModelTest, PositionsOutsideTheBoxAreNeitherFilledNorHoldABlock) {
    GridController& grid = MakeGrid(Stage({2, 1, 2}).Playable(Red, {0, 0, 0}, {1, 0, 0}));
    // (0, 0, 2) would index the cell (1, 0, 0), which holds the block; the others lie past either
    // end of the cell arrays.
    for (Int3 outside : {Int3{0, 0, 2}, Int3{-1, 0, 0}, Int3{2, 0, 0}, Int3{0, 1, 0},
                         Int3{0, 0, -1}, Int3{5, 9, 5}}) {
        // Checking the index alone is not enough: (0, 0, 2) gives 0 * 2 + 2 = 2, which is within
        // the 4 cells. Each axis has to be compared with its own size.
        EXPECT_FALSE(grid.IsPositionFilled(outside)) << outside;
        EXPECT_EQ(grid.GetBlockAtPosition(outside), nullptr) << outside;
    }
    // Shows that the cell (0, 0, 2) would land on really is filled, so the refusals above did not
    // come from an empty cell.
    EXPECT_TRUE(grid.IsPositionFilled({1, 0, 0}));
    EXPECT_EQ(grid.GetBlockAtPosition({1, 0, 0}), grid.gridBlocks[0]);
}

TEST_F(GridModelTest, ABlockReachingOutOfTheBoxIsRefused) {
    // In a 3 x 1 x 2 box the cell (0, 0, 2) would index the cell (1, 0, 0); the others lie past
    // either end of the cell arrays.
    GridController& grid = MakeGrid(Stage({3, 1, 2}).Playable(Red, {2, 0, 0}, {2, 0, 1}));
    // Each pair has one cell inside the box and one outside, in either order. Cell (1, 0, 0) is
    // free here, so an overlap test would not catch the first pair.
    for (const std::vector<Int3>& cells :
         {std::vector<Int3>{{0, 0, 1}, {0, 0, 2}}, std::vector<Int3>{{-1, 0, 0}, {0, 0, 0}},
          std::vector<Int3>{{0, 0, 0}, {0, 1, 0}}}) {
        EXPECT_EQ(grid.AddPlayableGridBlock(Blue, cells), nullptr) << cells[0] << cells[1];
        EXPECT_EQ(grid.gridBlocks.size(), 1u);
        // The two cells are the red block's. Filling the valid half of a refused pair before
        // checking the other half would make it 3.
        EXPECT_EQ(std::count(grid.gridFill.begin(), grid.gridFill.end(), true), 2);
    }
}

TEST_F(GridModelTest, SpawnCellsLieOneCellToTheSpawnersSide) {
    struct Case {
        Int3 a, b, spawn1, spawn2;
    };
    // For a step (dx, dz) from a to b, the spawn cells are a and b moved by (-dz, dx). From (2, 0,
    // 2) to (2, 0, 3) the step is (0, 1), so both move by -1 in x. Swapping a and b therefore puts
    // the spawn cells on the opposite side.
    const Case cases[] = {
        {{2, 0, 2}, {3, 0, 2}, {2, 0, 3}, {3, 0, 3}},  // along +x: the row at z + 1
        {{2, 0, 2}, {2, 0, 3}, {1, 0, 2}, {1, 0, 3}},  // along +z: the row at x - 1
        {{3, 0, 2}, {2, 0, 2}, {3, 0, 1}, {2, 0, 1}},  // along -x: the row at z - 1
        {{2, 0, 3}, {2, 0, 2}, {3, 0, 3}, {3, 0, 2}},  // along -z: the row at x + 1
    };
    GridController& grid = MakeGrid(Stage({5, 1, 5}));
    for (const Case& c : cases) {
        // The cases share cells such as (2, 0, 2), so each one starts from a new grid.
        grid.CreateNewGrid({5, 1, 5});
        const GridBlockPtr spawner = grid.AddSpawnerGridBlock({c.a, c.b});
        ASSERT_TRUE(spawner);
        EXPECT_EQ(spawner->spawnPos1, c.spawn1) << c.a << " -> " << c.b;
        EXPECT_EQ(spawner->spawnPos2, c.spawn2) << c.a << " -> " << c.b;
    }
}

TEST_F(GridModelTest, TheLaterBlockOfAPairIsTheConnector) {
    GridController& grid = MakeGrid(Stage({4, 1, 4})
                                        .Playable(Red, {0, 0, 0}, {1, 0, 0})
                                        .Playable(Blue, {0, 0, 1}, {1, 0, 1})
                                        .Playable(Green, {0, 0, 2}, {1, 0, 2}));
    const GridBlockPtr first = grid.gridBlocks[0], second = grid.gridBlocks[1];
    // The later block is passed first on purpose: the place in gridBlocks picks the connector, not
    // the argument order. Each block then stores the first cell of its partner.
    grid.ConnectGridBlocksIfPossible(second, first);
    EXPECT_TRUE(first->isConnected && second->isConnected);
    EXPECT_TRUE(second->isConnector);
    EXPECT_FALSE(first->isConnector);
    EXPECT_EQ(first->connectedBlockPos, (Int3{0, 0, 1}));
    EXPECT_EQ(second->connectedBlockPos, (Int3{0, 0, 0}));

    // Already connected, or with itself: nothing changes.
    grid.ConnectGridBlocksIfPossible(first, grid.gridBlocks[2]);
    grid.ConnectGridBlocksIfPossible(grid.gridBlocks[2], grid.gridBlocks[2]);
    EXPECT_FALSE(grid.gridBlocks[2]->isConnected);
    EXPECT_EQ(first->connectedBlockPos, (Int3{0, 0, 1}));

    // Called on the block that is not the connector, yet it clears the flags on both sides. Use
    // isConnected to tell whether there is a partner, since (0, 0, 0) is also a real cell.
    grid.DisconnectGridBlock(first);
    EXPECT_FALSE(first->isConnected || second->isConnected || second->isConnector);
    EXPECT_EQ(second->connectedBlockPos, (Int3{0, 0, 0})) << "the old cell is kept";
}

TEST_F(GridModelTest, ResettingReferencesRebuildsTheCellsFromTheList) {
    GridController& grid = MakeGrid(Stage({3, 1, 3}).Playable(Red, {0, 0, 0}, {1, 0, 0}));
    const GridBlockPtr block = grid.gridBlocks[0];
    // Wipes the fill flags but keeps their number, as cells are looked up by index. gridBlocks is
    // untouched and is what the flags are rebuilt from.
    grid.gridFill.assign(grid.gridFill.size(), false);
    grid.ResetGridReferences();
    EXPECT_TRUE(grid.IsPositionFilled({1, 0, 0}));
    EXPECT_EQ(grid.GetBlockAtPosition({0, 0, 0}), block);
}

}  // namespace
}  // namespace zorvik::test
