// The level editor on the grid: action buttons and their colours, the fields the panel shows,
// each action's click rule, the change callbacks, saving into the layout and the two prints.

#include <functional>

#include "engine/core/log.h"
#include "tests/game/puzzle/puzzle_fixture.h"

namespace zorvik::test {
namespace {

using Action = GridController::Action;

class GridEditorTest : public SceneTest {
protected:
    // A 4 x 2 x 4 box: a red domino, a boxed blue one, a static block and a spawner along +x.
    GridController& Fixture() {
        // The tests below count on this order: Red is index 0, Blue 1, the static block 2 and the
        // spawner 3, so a block added later makes the count five. The spawner's feed cells {2, 0,
        // 3} and {3, 0, 3} are empty. Each call builds a new grid, so a loop can start over from
        // the same state.
        return MakeGrid(Stage({4, 2, 4})
                            .Playable(Red, {0, 0, 0}, {1, 0, 0})
                            .Playable(Blue, {0, 0, 1}, {1, 0, 1}, true)
                            .Static({3, 0, 0})
                            .Spawner({2, 0, 2}, {3, 0, 2}, {Yellow, Yellow}));
    }
    // Sends the clicks in the order given, which matters for the actions that need two. What a
    // click does depends on the action selected beforehand.
    static void Click(GridController& grid, std::initializer_list<Int3> cells) {
        for (const Int3& cell : cells) grid.OnClickedTile(cell);
    }
    // Keeps the order of the tiles, so a comparison also checks which cell is the block's first.
    static std::vector<Int3> Cells(const GridBlock& block) {
        std::vector<Int3> cells;
        for (const GridTile& tile : block.tiles) cells.push_back(tile.position);
        return cells;
    }
};

TEST_F(GridEditorTest, EachButtonIsBrightOnlyWhileItsActionIsSelected) {
    GridController& grid = Fixture();
    struct Row {
        Action action;
        // A pointer to the const getter, so that one loop can ask every button for its colour.
        Rgba (GridController::*getter)() const;
        Rgba selected, idle;
    };
    const Row rows[] = {
        {Action::None, &GridController::GetNoneButtonColor, {1, 1, 1, 1}, {0.3f, 0.3f, 0.3f, 1}},
        {Action::Add, &GridController::GetAddButtonColor, {0, 1, 0, 1}, {0, 0.4f, 0, 1}},
        {Action::Remove, &GridController::GetRemoveButtonColor, {1, 0, 0, 1}, {0.4f, 0, 0, 1}},
        {Action::Edit, &GridController::GetEditButtonColor, {0, 0, 1, 1}, {0, 0, 0.7f, 1}},
        {Action::Connect,
         &GridController::GetConnectButtonColor,
         {0.7f, 0.5f, 0.4f, 1},
         {0.4f, 0.2f, 0.1f, 1}},
        {Action::Disconnect,
         &GridController::GetDisconnectButtonColor,
         {0.7f, 0.5f, 0.4f, 1},
         {0.4f, 0.2f, 0.1f, 1}},
    };
    // The table serves twice: each row in turn is the chosen action, and for each choice all six
    // buttons are read. Connect and Disconnect have the same two colours, yet only the chosen one
    // of them may be bright.
    for (const Row& chosen : rows) {
        grid.SelectAction(chosen.action);
        for (const Row& button : rows)
            EXPECT_EQ((grid.*button.getter)(),
                      button.action == chosen.action ? button.selected : button.idle)
                << "button " << int(button.action) << " with action " << int(chosen.action);
    }
    // This button follows the current tile colour and not the action, so it stands outside the
    // table.
    grid.tileColor = Pink;
    EXPECT_EQ(grid.GetTileColorButtonColor(), GridHelper::TileColorToColor(Pink));
}

TEST_F(GridEditorTest, ChoosingAnActionDropsTheSelectionAndHalfFinishedClicks) {
    GridController& grid = Fixture();
    const std::vector<std::function<void()>> buttons = {
        [&] { grid.None(); }, [&] { grid.Add(); },     [&] { grid.Remove(); },
        [&] { grid.Edit(); }, [&] { grid.Connect(); }, [&] { grid.Disconnect(); }};
    // The leftovers are set again before every press, so each button has to clear them on its own.
    // The list must stay in the order of the Action values, because the index is cast to the
    // expected action: 0 is None, 3 is Edit, 5 is Disconnect.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        grid.editActionSelectedBlock = grid.gridBlocks[0];
        grid.addActionIndex = 1;
        grid.connectActionIndex = 1;
        buttons[i]();
        EXPECT_EQ(grid.action, Action(i));
        EXPECT_EQ(grid.editActionSelectedBlock, nullptr);
        EXPECT_EQ(grid.addActionIndex, 0);
        EXPECT_EQ(grid.connectActionIndex, 0);
    }
}

TEST_F(GridEditorTest, FieldsShowForTheActionAndTheKindAtHand) {
    GridController& grid = Fixture();
    struct Row {
        Action action;
        // While editing, the selected block's own type decides instead. The Edit rows therefore
        // set a different kind here: with Spawner to add and the Playable block 0 selected, colour
        // and box show and the queue does not.
        BlockType kind;  // the kind to add
        int selected;    // in Edit: index of the selected block, -1 for none
        bool color, spawn, boxed;
    };
    const Row rows[] = {
        {Action::Add, BlockType::Playable, -1, true, false, true},
        {Action::Add, BlockType::Static, -1, true, false, false},
        {Action::Add, BlockType::Spawner, -1, false, true, false},
        {Action::Edit, BlockType::Spawner, -1, false, false, false},  // nothing selected yet
        {Action::Edit, BlockType::Spawner, 0, true, false, true},     // a Playable block
        {Action::Edit, BlockType::Playable, 2, true, false, false},   // a Static block
        {Action::Edit, BlockType::Playable, 3, false, true, false},   // a Spawner
        {Action::None, BlockType::Playable, -1, false, false, false},
        {Action::Remove, BlockType::Playable, -1, false, false, false},
        {Action::Connect, BlockType::Spawner, -1, false, false, false},
        {Action::Disconnect, BlockType::Static, -1, false, false, false},
    };
    for (const Row& row : rows) {
        // The action has to come first, because choosing one drops the selection. That also clears
        // what an earlier row selected, so the rows with -1 really have none.
        grid.SelectAction(row.action);
        grid.blockType = row.kind;
        if (row.selected >= 0) grid.editActionSelectedBlock = grid.gridBlocks[row.selected];
        EXPECT_EQ(grid.ShouldShowTileColor(), row.color) << int(row.action) << " " << row.selected;
        EXPECT_EQ(grid.ShouldShowSpawnList(), row.spawn) << int(row.action) << " " << row.selected;
        EXPECT_EQ(grid.ShouldShowBoxed(), row.boxed) << int(row.action) << " " << row.selected;
    }
}

TEST_F(GridEditorTest, AddTakesTwoNeighbouringCellsFacingTheSecond) {
    GridController& grid = Fixture();
    grid.Add();
    grid.tileColor = Green;
    grid.boxed = true;
    // The first click only stores the cell and moves addActionIndex to 1; the second click builds
    // the block from both cells and returns it to 0.
    grid.OnClickedTile({2, 0, 1});
    EXPECT_EQ(grid.addActionIndex, 1);
    EXPECT_EQ(grid.gridBlocks.size(), 4u) << "one click makes no domino";
    grid.OnClickedTile({2, 1, 1});  // upright: allowed, though it can never leave
    ASSERT_EQ(grid.gridBlocks.size(), 5u);
    const GridBlock& added = *grid.gridBlocks.back();
    EXPECT_EQ(added.type, BlockType::Playable);
    EXPECT_EQ(added.tileColor, Green);
    EXPECT_TRUE(added.isBoxed);
    // The clicked order becomes the tile order: {2, 0, 1} is the first cell and the block points
    // from it to {2, 1, 1}.
    EXPECT_EQ(Cells(added), (std::vector<Int3>{{2, 0, 1}, {2, 1, 1}}));
    EXPECT_EQ(grid.addActionPos1, (Int3{2, 0, 1}));
    EXPECT_EQ(grid.addActionPos2, (Int3{2, 1, 1}));
    EXPECT_EQ(grid.addActionIndex, 0);
    // The lookup by cell must know the new block at once, not only the block list.
    EXPECT_EQ(grid.GetBlockAtPosition({2, 1, 1}), grid.gridBlocks.back());
}

TEST_F(GridEditorTest, CellsThatAreNotNeighboursMakeNoBlockAndTheNextClickStartsAfresh) {
    const struct {
        Int3 first, second;
    } rows[] = {
        {{0, 1, 0}, {2, 1, 0}},  // two apart
        {{0, 1, 0}, {1, 1, 1}},  // diagonal in a layer
        {{0, 1, 0}, {1, 0, 2}},  // diagonal across layers
        {{0, 1, 0}, {0, 1, 0}},  // the same cell twice
    };
    // Neighbours differ by exactly one step along one axis. Adding up the steps over the three
    // axes gives 2, 2, 4 and 0 for these rows, so none of them qualifies.
    for (const auto& row : rows) {
        GridController& grid = Fixture();
        grid.Add();
        // Created anew for each row and after the grid is built, so the single error counted is
        // the one from these two clicks.
        LogCapture log;
        Click(grid, {row.first, row.second});
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("Tile cannot be created (tiles should be adjacent)"));
        EXPECT_EQ(grid.gridBlocks.size(), 4u);
        EXPECT_EQ(grid.addActionIndex, 0);
        // Both clicks of the refused pair must be forgotten. Had the second one been kept as a new
        // first, {2, 1, 3} would be matched against it and this pair would not be added.
        Click(grid, {{2, 1, 3}, {3, 1, 3}});
        EXPECT_EQ(grid.gridBlocks.size(), 5u) << "a fresh pair of clicks still adds";
    }
}

TEST_F(GridEditorTest, AddMakesEachKindOnItsOwnRule) {
    GridController& grid = Fixture();
    grid.Add();
    grid.tileColor = Orange;
    grid.boxed = false;

    grid.blockType = BlockType::Static;
    grid.OnClickedTile({1, 1, 3});
    ASSERT_EQ(grid.gridBlocks.size(), 5u) << "a static block is done with one click";
    EXPECT_EQ(grid.gridBlocks.back()->type, BlockType::Static);
    EXPECT_EQ(grid.gridBlocks.back()->tileColor, Orange);
    EXPECT_EQ(grid.addActionIndex, 0);

    grid.blockType = BlockType::Spawner;
    grid.spawnList = {Red, Pink};
    // The spawn cells are not clicked but derived: a spawner along x feeds the cells one step
    // further along z in the same layer, so {0, 1, 0} and {1, 1, 0} give {0, 1, 1} and {1, 1, 1}.
    Click(grid, {{0, 1, 0}, {1, 1, 0}});
    ASSERT_EQ(grid.gridBlocks.size(), 6u);
    GridBlock& spawner = *grid.gridBlocks.back();
    EXPECT_EQ(spawner.type, BlockType::Spawner);
    EXPECT_EQ(spawner.spawnPos1, (Int3{0, 1, 1}));
    EXPECT_EQ(spawner.spawnPos2, (Int3{1, 1, 1}));
    // Changes the editor's field after the block was made; a spawner sharing that list would now
    // hold three colours.
    grid.spawnList.push_back(Blue);
    EXPECT_EQ(spawner.spawnList, (std::vector<TileColor>{Red, Pink})) << "the queue is a copy";

    grid.blockType = BlockType::Playable;
    grid.OnClickedTile({3, 1, 0});
    grid.blockType = BlockType::Static;  // changed between the two clicks
    // Although a static block needs one click, this click adds nothing: a pair begun as Playable
    // yields neither a domino nor a static block once the kind has changed.
    grid.OnClickedTile({3, 1, 1});
    EXPECT_EQ(grid.gridBlocks.size(), 6u);

    grid.blockType = BlockType::Playable;
    // Only one of the two cells is taken; {2, 0, 1} is free. One shared cell is enough for a
    // refusal.
    Click(grid, {{1, 0, 1}, {2, 0, 1}});  // the first cell is the blue block's
    EXPECT_EQ(grid.gridBlocks.size(), 6u) << "an overlapping block is not added";
}

TEST_F(GridEditorTest, ASpawnerAlongXFeedsTheRowBesideIt) {
    GridController& grid = MakeGrid(Stage({4, 1, 4}).Playable(Red, {0, 0, 0}, {1, 0, 0}));
    grid.Add();
    grid.blockType = BlockType::Spawner;
    // Cells in row z = 2 feed row z = 3, which is the last row of a grid four deep, so the spawn
    // cells still lie inside it.
    Click(grid, {{2, 0, 2}, {3, 0, 2}});
    ASSERT_EQ(grid.gridBlocks.size(), 2u);
    EXPECT_EQ(grid.gridBlocks.back()->spawnPos1, (Int3{2, 0, 3}));
    EXPECT_EQ(grid.gridBlocks.back()->spawnPos2, (Int3{3, 0, 3}));
}

TEST_F(GridEditorTest, RemoveTakesTheBlockOutWithoutAnyOfPlaysConsequences) {
    GridController& grid = Fixture();
    grid.Remove();
    // Clicks the second cell of the domino; both of its cells must be free afterwards.
    grid.OnClickedTile({1, 0, 0});  // the red block, beside the boxed blue one
    EXPECT_EQ(grid.gridBlocks.size(), 3u);
    EXPECT_FALSE(grid.IsPositionFilled({0, 0, 0}));
    EXPECT_FALSE(grid.IsPositionFilled({1, 0, 0}));
    // In play the leaving of a neighbour opens a box. The editor's removal must not, or deleting
    // one block would alter others in the layout.
    EXPECT_TRUE(grid.GetBlockAtPosition({0, 0, 1})->isBoxed) << "no box opens";
    EXPECT_FALSE(grid.HasMovesToUndo());
    // A spawn cell belongs to the spawner's settings and not to its tiles, so clicking it finds no
    // block to remove.
    grid.OnClickedTile({2, 0, 3});  // the spawner's empty spawn cell
    EXPECT_EQ(grid.gridBlocks.size(), 3u);
}

TEST_F(GridEditorTest, EditSelectsABlockAndTheCallbacksChangeIt) {
    GridController& grid = Fixture();
    grid.Edit();
    // Either cell selects the block. Selecting also loads its colour and box into the editor's
    // fields, which the next checks read.
    grid.OnClickedTile({1, 0, 1});
    const GridBlockPtr blue = grid.GetBlockAtPosition({0, 0, 1});
    ASSERT_EQ(grid.editActionSelectedBlock, blue);
    EXPECT_EQ(grid.tileColor, Blue);
    EXPECT_TRUE(grid.boxed);

    // Setting a field changes nothing in the block by itself; the matching callback, which the
    // panel would call, writes it into the selected block.
    grid.tileColor = Purple;
    grid.OnTileColorChanged();
    grid.boxed = false;
    grid.OnBoxedChanged();
    EXPECT_EQ(blue->tileColor, Purple);
    EXPECT_FALSE(blue->isBoxed);

    grid.OnClickedTile({3, 0, 0});  // the static block: its colour is loaded and can be changed
    EXPECT_EQ(grid.tileColor, Gray);
    grid.tileColor = Red;
    grid.OnTileColorChanged();
    grid.boxed = true;
    grid.OnBoxedChanged();
    EXPECT_EQ(grid.GetBlockAtPosition({3, 0, 0})->tileColor, Red);
    EXPECT_FALSE(grid.GetBlockAtPosition({3, 0, 0})->isBoxed) << "only Playable blocks take a box";

    grid.OnClickedTile({2, 1, 2});  // empty: nothing is selected
    EXPECT_EQ(grid.editActionSelectedBlock, nullptr);
    // With nothing selected the callback has no target. Blue, edited earlier, must keep Purple, so
    // no stale selection may be used.
    grid.tileColor = Green;
    grid.OnTileColorChanged();
    EXPECT_EQ(blue->tileColor, Purple);
}

TEST_F(GridEditorTest, EditingASpawnersQueueReachesOnlyThatSpawner) {
    GridController& grid = Fixture();
    const GridBlockPtr spawner = grid.GetBlockAtPosition({2, 0, 2});
    grid.Edit();
    grid.OnClickedTile({3, 0, 2});
    EXPECT_EQ(grid.spawnList, (std::vector<TileColor>{Yellow, Yellow}));
    // Extends the editor's copy; the spawner gets the whole list only with the callback.
    grid.spawnList.push_back(Yellow);
    grid.OnSpawnListChanged();
    EXPECT_EQ(spawner->spawnList, (std::vector<TileColor>{Yellow, Yellow, Yellow}));

    grid.Add();  // the field keeps the queue for the next spawner, but no longer edits this one
    // A queue of one colour, so a callback that still reached the old spawner would shrink its
    // list from three to one.
    grid.spawnList = {Red};
    grid.OnSpawnListChanged();
    EXPECT_EQ(spawner->spawnList.size(), 3u);
}

TEST_F(GridEditorTest, ConnectPairsTwoChosenBlocksAndTheLaterOneIsTheConnector) {
    GridController& grid = Fixture();
    const GridBlockPtr red = grid.gridBlocks[0];
    const GridBlockPtr blue = grid.gridBlocks[1];
    grid.Connect();
    grid.OnClickedTile({2, 1, 1});  // an empty cell chooses nothing
    EXPECT_EQ(grid.connectActionIndex, 0);
    // Blue is chosen first on purpose: the connector is decided by the place in gridBlocks, not by
    // the order of the clicks. Blue has index 1 and Red index 0, so Blue becomes the connector
    // either way.
    grid.OnClickedTile({1, 0, 1});
    EXPECT_EQ(grid.connectActionIndex, 1);
    EXPECT_EQ(grid.connectActionSelectedBlock1, blue);
    // An empty cell between the two choices neither counts as the second block nor discards the
    // first.
    grid.OnClickedTile({3, 1, 3});  // still nothing
    EXPECT_EQ(grid.connectActionIndex, 1);
    grid.OnClickedTile({0, 0, 0});
    EXPECT_EQ(grid.connectActionIndex, 0);
    EXPECT_EQ(grid.connectActionSelectedBlock2, red);
    EXPECT_TRUE(red->isConnected && blue->isConnected);
    EXPECT_TRUE(blue->isConnector) << "blue stands later in the list";
    EXPECT_FALSE(red->isConnector);
    // Each half stores the partner's first cell, not the clicked one: Blue was clicked at {1, 0,
    // 1}, but Red records {0, 0, 1}.
    EXPECT_EQ(red->connectedBlockPos, (Int3{0, 0, 1}));
    EXPECT_EQ(blue->connectedBlockPos, (Int3{0, 0, 0}));
}

TEST_F(GridEditorTest, ConnectingABlockWithItselfOrWithAConnectedOneChangesNothing) {
    const struct {
        const char* name;
        std::vector<Int3> clicks;
    } rows[] = {
        {"itself, the same cell twice", {{0, 0, 0}, {0, 0, 0}}},
        {"itself, through its other cell", {{0, 0, 0}, {1, 0, 0}}},
        {"a connected block first", {{0, 0, 2}, {0, 0, 0}}},
        {"a connected block second", {{0, 0, 0}, {1, 0, 3}}},
    };
    for (const auto& row : rows) {
        // Red is single, while the two Blue blocks already form a pair. A connection made wrongly
        // would show on Red or overwrite one of the positions the pair stores for each other.
        GridController& grid = MakeGrid(Stage({4, 1, 4})
                                            .Playable(Red, {0, 0, 0}, {1, 0, 0})
                                            .Playable(Blue, {0, 0, 2}, {1, 0, 2})
                                            .Playable(Blue, {0, 0, 3}, {1, 0, 3})
                                            .Connect(1, 2));
        grid.Connect();
        for (const Int3& cell : row.clicks) grid.OnClickedTile(cell);
        const GridBlock& red = *grid.gridBlocks[0];
        EXPECT_FALSE(red.isConnected) << row.name;
        // The old pair must still point at each other; a link taken over by Red would leave the
        // third block with a partner that no longer answers.
        EXPECT_EQ(grid.gridBlocks[1]->connectedBlockPos, (Int3{0, 0, 3})) << row.name;
        EXPECT_EQ(grid.gridBlocks[2]->connectedBlockPos, (Int3{0, 0, 2})) << row.name;
    }
}

TEST_F(GridEditorTest, DisconnectDissolvesThePairFromEitherSide) {
    // The first cell is the second tile of the earlier block, the other is the first tile of the
    // connector, so both halves and both kinds of tile are tried.
    for (const Int3& cell : {Int3{1, 0, 2}, Int3{0, 0, 3}}) {
        GridController& grid = MakeGrid(Stage({4, 1, 4})
                                            .Playable(Red, {0, 0, 0}, {1, 0, 0})
                                            .Playable(Blue, {0, 0, 2}, {1, 0, 2})
                                            .Playable(Blue, {0, 0, 3}, {1, 0, 3})
                                            .Connect(1, 2));
        grid.Disconnect();
        grid.OnClickedTile({0, 0, 0});  // not connected: nothing
        grid.OnClickedTile(cell);
        // Runs over the whole list: clearing only the clicked half would leave its partner
        // connected to a block that is no longer paired.
        for (const GridBlockPtr& block : grid.gridBlocks) {
            EXPECT_FALSE(block->isConnected) << cell;
            EXPECT_FALSE(block->isConnector) << cell;
        }
    }
}

TEST_F(GridEditorTest, NoActionClickChangesNothing) {
    GridController& grid = Fixture();
    grid.None();
    // Pink differs from every block here, so a click that painted would show. The last two clicks
    // hit empty neighbouring cells, which under Add would make a domino.
    grid.tileColor = Pink;
    Click(grid, {{0, 0, 0}, {2, 1, 2}, {3, 1, 2}});
    EXPECT_EQ(grid.gridBlocks.size(), 4u);
    EXPECT_EQ(grid.gridBlocks[0]->tileColor, Red);
    EXPECT_EQ(grid.editActionSelectedBlock, nullptr);
}

TEST_F(GridEditorTest, InspectorInitClearsTheEditorAndRebuildsTheCells) {
    GridController& grid = Fixture();
    grid.Edit();
    grid.OnClickedTile({0, 0, 0});
    // Set by hand, because the test needs both counters and a selection pending at once, and
    // choosing an action would clear them.
    grid.addActionIndex = 1;
    grid.connectActionIndex = 1;
    // A block moved by hand: the cell arrays no longer match the list until they are rebuilt.
    grid.gridBlocks[0]->tiles[0].position = {0, 1, 0};
    grid.OnInspectorInit();
    EXPECT_EQ(grid.action, Action::None);
    EXPECT_EQ(grid.editActionSelectedBlock, nullptr);
    EXPECT_EQ(grid.addActionIndex, 0);
    EXPECT_EQ(grid.connectActionIndex, 0);
    // The old cell must come out empty as well as the new one filled, so the rebuild has to clear
    // the arrays before it enters the blocks again.
    EXPECT_FALSE(grid.IsPositionFilled({0, 0, 0}));
    EXPECT_EQ(grid.GetBlockAtPosition({0, 1, 0}), grid.gridBlocks[0]);
}

TEST_F(GridEditorTest, SaveWritesTheBlocksAndSizeAndKeepsTheStagesOtherFields) {
    auto authored = Stage({4, 2, 4}, GridLevelData::ShipType::Small)
                        .Playable(Red, {0, 0, 0}, {1, 0, 0})
                        .TapTutorial("Tap it")
                        .Build();
    GridController& grid = MakeGrid(authored);
    grid.Add();
    grid.tileColor = Blue;
    Click(grid, {{2, 0, 0}, {3, 0, 0}});
    grid.SaveLevelData();

    // Saving puts a new layout object in place of the one the grid was built from. The test still
    // holds the old one and can see that it was not written to.
    ASSERT_NE(grid.levelData, authored);
    EXPECT_EQ(authored->gridBlocks.size(), 1u) << "the layout it came from stays as it was";
    const GridLevelData& saved = *grid.levelData;
    // The editor has no part in these fields, so they must be carried over from the previous
    // layout; writing only blocks and size would lose them.
    EXPECT_EQ(saved.shipType, GridLevelData::ShipType::Small);
    EXPECT_TRUE(saved.showTapTutorial);
    EXPECT_EQ(saved.tutorialText, "Tap it");
    EXPECT_EQ(saved.resolution, (Int3{4, 2, 4}));
    ASSERT_EQ(saved.gridBlocks.size(), 2u);
    EXPECT_EQ(saved.gridBlocks[1]->tileColor, Blue);
    EXPECT_EQ(Cells(*saved.gridBlocks[1]), (std::vector<Int3>{{2, 0, 0}, {3, 0, 0}}));

    // The layout stores pointers to blocks, so copying the list alone would share them with the
    // grid, and this change would reach the saved layout.
    grid.gridBlocks[1]->tileColor = Green;  // edits after a save leave the saved layout alone
    EXPECT_EQ(saved.gridBlocks[1]->tileColor, Blue);
}

TEST_F(GridEditorTest, PrintGridWritesEachLayerRowByRow) {
    GridController& one = MakeGrid(Stage({1, 1, 2}).Playable(Green, {0, 0, 0}, {0, 0, 1}));
    LogCapture log;
    EXPECT_EQ(one.PrintGrid(), "[G][G]\n\n---\n");
    EXPECT_TRUE(log.Contains("[G][G]\n\n---\n"));

    GridController& grid = MakeGrid(Stage({2, 2, 3})
                                        .Playable(Pink, {0, 0, 0}, {0, 0, 1})
                                        .Playable(TileColor::DarkGray, {1, 0, 1}, {1, 0, 2})
                                        .Static({0, 1, 2})
                                        .Spawner({1, 1, 0}, {1, 1, 1}, {Red})
                                        .Playable(Orange, {0, 1, 0}, {0, 1, 1}));
    // Layers come from y = 0 upward, with one line per x and z running along it. Letters are not
    // unique: an empty cell prints [O] just like Orange, and static blocks and spawners both print
    // [S]. So in the second layer the line [O][O][S] is Orange twice and the static block, and
    // [S][S][O] is the spawner and an empty cell.
    EXPECT_EQ(grid.PrintGrid(),
              "[P][P][O]\n[O][D][D]\n\n---\n"
              "[O][O][S]\n[S][S][O]\n\n---\n");
}

TEST_F(GridEditorTest, PrintBlockCountsAddsPlayableBlocksAndSpawnerQueues) {
    GridController& grid = MakeGrid(Stage({4, 1, 4})
                                        .Playable(Red, {0, 0, 0}, {1, 0, 0})
                                        .Playable(Red, {0, 0, 1}, {1, 0, 1})
                                        .Playable(Gray, {2, 0, 0}, {3, 0, 0})
                                        .Static({3, 0, 3})  // Gray, but it counts for nothing
                                        .Spawner({0, 0, 2}, {1, 0, 2}, {Red, Blue, Gray}));
    LogCapture log;
    const std::string text = grid.PrintBlockCounts();
    // Red has two blocks and one queue entry, which makes 3. Blue appears only in the queue. Gray
    // has one block and one queue entry, so 2, and the static block's Gray is left out. Labels are
    // first letters and can repeat, so the position tells them apart: the G with 2 near the end is
    // Gray. The trailing spaces belong to the text.
    EXPECT_EQ(text, "G: 0   R: 3   B: 1   Y: 0   P: 0   P: 0   O: 0   G: 2   D: 0   ");
    EXPECT_TRUE(log.Contains(text));
}

}  // namespace
}  // namespace zorvik::test
