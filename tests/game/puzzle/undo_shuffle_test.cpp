// Undo (the last block back, the dock as it was) and shuffle (colours dealt again).

#include "tests/game/puzzle/puzzle_fixture.h"

namespace zorvik::test {
namespace {

class UndoTest : public PlayTest {
protected:
    // What the HUD does once the power is paid for.
    void Undo() {
        // A failed ASSERT leaves only this helper, not the test that called it; the event is then
        // not raised, and the expectations after the call fail as well.
        ASSERT_TRUE(Grid().HasMovesToUndo());
        EventManager::OnUndoPowerUsed();
    }
};

// Follows the dock through one undo: red and blue give [Red, Blue], the second red goes in beside
// the first and pushes blue on to slot 2, and undo has to reverse both the insertion and the push.
TEST_F(UndoTest, TheLastBlockReturnsAndTheDockIsAsBefore) {
    Build({{Stage({6, 2, 2})
                .Playable(Red, {0, 0, 0}, {1, 0, 0})
                .Playable(Blue, {2, 0, 0}, {3, 0, 0})
                .Playable(Red, {0, 1, 0}, {1, 1, 0})
                .Playable(Green, {4, 0, 0}, {5, 0, 0})}});
    Tap({0, 1, 0});
    Tap({2, 0, 0});
    // Gives the flights into the dock time to end, so that the next tap starts from blocks at
    // rest.
    scene.Advance(1.0f);
    Tap({0, 0, 0});
    EXPECT_EQ(DockColors(), (std::vector<TileColor>{Red, Red, Blue}));
    scene.Advance(1.0f);

    Undo();
    // Blue stood in slot 2 and comes back to slot 1; emptying slot 2 must not take its new model.
    scene.Step(1.0f / 60.0f);
    EXPECT_EQ(DockColors(), (std::vector<TileColor>{Red, Blue}));
    GameBlock& back = ModelAt({0, 0, 0});
    EXPECT_EQ(back.gridBlock->tileColor, Red);
    EXPECT_TRUE(back.IsActive());
    for (int i = 0; i < 2; ++i) {
        GameBlock* model = TheDock().dockSlots[std::size_t(i)].gridBlock->gameBlock.Get();
        ASSERT_NE(model, nullptr) << "slot " << i << " has a fresh model";
        EXPECT_FALSE(model->IsActive());
        // The rebuilt models stand in their places after a single frame; there is no flight to
        // wait for.
        EXPECT_TRUE(Approximately(model->transform.Position(), TheDock().RestingPosition(i)));
    }
    EXPECT_FALSE(Grid().HasMovesToUndo()) << "one step only";
    // A Ref turns false once its object is destroyed, so it shows further down whether the second
    // event replaced this model.
    const Ref<GameBlock> restored = TheDock().dockSlots[0].gridBlock->gameBlock;
    EventManager::OnUndoPowerUsed();  // raised anyway: neither half finds anything to restore
    scene.Step(1.0f / 60.0f);
    EXPECT_EQ(DockColors(), (std::vector<TileColor>{Red, Blue}));
    // Four blocks less the three taken plus the one returned: the red one and green.
    EXPECT_EQ(Grid().gridBlocks.size(), 2u);
    EXPECT_TRUE(restored) << "the dock is not rebuilt a second time";
}

// The third red completes the match and empties the dock, so undo can't just remove the last block
// from it. It has to restore the dock as it stood before that tap, with two reds, and put the
// third back on its cells.
TEST_F(UndoTest, UndoAfterAMatchBringsTheOtherTwoBack) {
    Build({{Stage({6, 1, 2})
                .Playable(Red, {0, 0, 0}, {1, 0, 0})
                .Playable(Red, {2, 0, 0}, {3, 0, 0})
                .Playable(Red, {4, 0, 0}, {5, 0, 0})
                .Playable(Blue, {0, 0, 1}, {1, 0, 1})}});
    Tap({0, 0, 0});
    Tap({2, 0, 0});
    Tap({4, 0, 0});
    scene.Advance(1.0f);
    EXPECT_TRUE(DockColors().empty());
    Undo();
    EXPECT_EQ(DockColors(), (std::vector<TileColor>{Red, Red}));
    EXPECT_EQ(ModelAt({4, 0, 0}).gridBlock->tileColor, Red);
}

// Red leaves the queue first and stands at (0, 0, 1), one step along z from the spawner. Taking it
// brings out blue, and the queue goes from [Blue, Green] to [Green]. Undo has to put blue back at
// the front, not the end, or the order of colours would change.
TEST_F(UndoTest, ASpawnedBlockGoesBackAndItsSuccessorBackIntoTheQueue) {
    Build({{Stage({3, 1, 3}).Spawner({0, 0, 0}, {1, 0, 0}, {Red, Blue, Green})}});
    scene.Advance(0.5f);
    GameBlock& spawner = ModelAt({0, 0, 0});
    Tap({0, 0, 1});
    EXPECT_EQ(spawner.spawnerText->text, "1");
    const GridBlockPtr blue = Grid().GetBlockAtPosition({0, 0, 1});
    ASSERT_EQ(blue->tileColor, Blue);
    // Stops just short of the 0.3 s delay; the next advance brings the total to 1.01 s, well past
    // it.
    scene.Advance(0.29f);
    EXPECT_FALSE(blue->gameBlock) << "its model comes 0.3 s after it";
    scene.Advance(0.72f);
    ASSERT_TRUE(blue->gameBlock);

    Undo();
    EXPECT_EQ(spawner.gridBlock->spawnList, (std::vector<TileColor>{Blue, Green}));
    EXPECT_EQ(spawner.spawnerText->text, "2");
    GameBlock& red = ModelAt({0, 0, 1});
    EXPECT_EQ(red.gridBlock->tileColor, Red);
    EXPECT_TRUE(red.gridBlock->isSpawned) << "taking it again refills the spawner again";
    scene.Advance(0.5f);
    // Taking red a second time has to bring out blue again, which fails if undo returns the block
    // but not its tie to the spawner.
    red.OnMouseUp();
    EXPECT_EQ(Grid().GetBlockAtPosition({0, 0, 1})->tileColor, Blue);
}

TEST_F(UndoTest, ASuccessorTakenBackBeforeItsModelAppearsNeverGetsOne) {
    Build({{Stage({3, 1, 3}).Spawner({0, 0, 0}, {1, 0, 0}, {Red, Blue})}});
    scene.Advance(0.5f);
    Tap({0, 0, 1});
    // Holding the block by its pointer keeps it alive after undo takes it off the grid, so that
    // its model can still be checked.
    const GridBlockPtr blue = Grid().GetBlockAtPosition({0, 0, 1});
    ASSERT_FALSE(blue->gameBlock);
    Undo();  // within the 0.3 s the successor waits for its model
    // Runs past the moment the model was due. The delayed step has to notice that its block is
    // gone, or a model without a block would stand in red's cells.
    scene.Advance(0.5f);
    EXPECT_FALSE(blue->gameBlock) << "it has left the grid";
    int models = 0;
    for (GameBlock* model : Grid().GetComponentsInChildren<GameBlock>()) models += model != nullptr;
    EXPECT_EQ(models, 2) << "the spawner and the red block back on its cells, nothing more";
    EXPECT_EQ(Grid().GetBlockAtPosition({0, 0, 1})->tileColor, Red);
}

// One tap sends both halves of the pair to the dock. Undo returns just the red one, as blue stays
// docked, so red's link has to be cleared along with its visible connector: a connection to a
// block no longer on the grid would point at nothing.
TEST_F(UndoTest, OnlyTheTappedHalfOfAPairReturnsAndUnlinked) {
    Build({{Stage({4, 1, 2})
                .Playable(Blue, {0, 0, 0}, {1, 0, 0})
                .Playable(Red, {0, 0, 1}, {1, 0, 1})
                .Connect(0, 1)
                .Playable(Green, {2, 0, 0}, {3, 0, 0})}});
    Tap({0, 0, 1});
    scene.Advance(1.0f);
    Undo();
    EXPECT_EQ(DockColors(), std::vector<TileColor>{Blue});
    const GameBlock& red = ModelAt({0, 0, 1});
    EXPECT_FALSE(red.gridBlock->isConnected || red.gridBlock->isConnector);
    EXPECT_FALSE(red.connectorObject->IsActiveSelf());
}

// Taking blue opens the box of green, its neighbour on the upper layer. Undo puts blue back but
// doesn't close that box.
TEST_F(UndoTest, OpenedBoxesStayOpenAndCoveredBlocksLookBlockedAgain) {
    Build({{Stage({4, 2, 2})
                .Playable(Red, {0, 0, 0}, {1, 0, 0})
                .Playable(Blue, {0, 1, 0}, {0, 1, 1})
                .Playable(Green, {1, 1, 0}, {2, 1, 0}, true)}});
    Tap({0, 1, 0});
    scene.Advance(1.0f);
    GameBlock& red = ModelAt({0, 0, 0});
    const GridBlockPtr green = Grid().GetBlockAtPosition({1, 1, 0});
    EXPECT_FALSE(green->isBoxed);
    Undo();
    EXPECT_FALSE(green->isBoxed);
    EXPECT_EQ(red.meshRenderer->materials.size(), 1u) << "the returned block covers it again";
}

TEST_F(UndoTest, AShipSailingAwayIgnoresBothPowers) {
    Build(
        {{Stage({2, 1, 2}).Playable(Red, {0, 0, 0}, {1, 0, 0}).Playable(Blue, {0, 0, 1}, {1, 0, 1}),
          Stage({2, 1, 2}).Playable(Blue, {0, 0, 0}, {1, 0, 0})}});
    GridController& first = Grid();
    // The reference to the first grid is taken before the taps, because Grid() gives the second
    // ship's grid once the first stage is cleared.
    Tap({0, 0, 0});
    Tap({0, 0, 1});  // clears stage one with red still in the dock: the second ship comes
    ASSERT_NE(&Grid(), &first);
    // The old grid still has a move it could undo, so it is its being inactive that has to stop
    // it; otherwise a block would reappear on a ship that is leaving.
    EXPECT_TRUE(first.HasMovesToUndo());
    EXPECT_FALSE(first.IsActive());
    EventManager::OnUndoPowerUsed();
    EventManager::OnShufflePowerUsed();
    EXPECT_TRUE(first.gridBlocks.empty());
    EXPECT_TRUE(DockColors().empty()) << "the new stage's dock has no snapshot";
}

class ShuffleTest : public PlayTest {};

TEST_F(ShuffleTest, ColoursAreDealtAgainWithTheSameCounts) {
    // Three rows of three, the middle one raised over a stone, and a spawner whose queue stays.
    Stage stage({6, 2, 4});
    const TileColor colors[] = {Red, Red, Red, Blue, Blue, Blue, Green, Green, Green};
    const int rowZ[] = {0, 1, 3}, rowY[] = {0, 1, 0};
    for (int i = 0; i < 9; ++i) {
        // Spreads the nine blocks over x 0, 2 and 4. For i = 4 this gives x 2 and row 1, so a blue
        // block on (2, 1, 1) and (3, 1, 1). No row uses z 2, because the spawner at z 1 hands out
        // its blocks there.
        const int x = (i % 3) * 2, row = i / 3;
        stage.Playable(colors[i], {x, rowY[row], rowZ[row]}, {x + 1, rowY[row], rowZ[row]});
    }
    stage.Static({0, 0, 1}).Spawner({4, 0, 1}, {5, 0, 1}, {Yellow, Pink});
    Build({{stage}});
    auto playableColors = [&] {
        std::vector<TileColor> out;
        for (const GridBlockPtr& b : Grid().gridBlocks)
            if (b->type == BlockType::Playable) out.push_back(b->tileColor);
        return out;
    };
    const std::vector<TileColor> before = playableColors();
    EventManager::OnShufflePowerUsed();
    // The order is compared first and the sorted colours afterwards: the deal has to differ, yet
    // hold each colour as often as before. Sorting earlier would hide the change.
    std::vector<TileColor> after = playableColors();
    EXPECT_NE(after, before) << "seeded: this deal differs";
    std::sort(after.begin(), after.end());
    std::vector<TileColor> sorted = before;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(after, sorted);
    for (const GridBlockPtr& b : Grid().gridBlocks) {
        // A block can be on the grid a moment before its model exists, as a spawner's successor
        // is, so blocks without one are passed over.
        if (b->type != BlockType::Playable || !b->gameBlock) continue;
        EXPECT_EQ(b->gameBlock->meshRenderer->materials[0]->color,
                  GridHelper::TileColorToColor(b->tileColor));
    }
    // Yellow has come out of the queue onto the grid; Pink is still waiting and keeps its place,
    // as shuffle deals the colours of blocks on the grid only.
    EXPECT_EQ(Grid().GetBlockAtPosition({4, 0, 1})->spawnList, std::vector<TileColor>{Pink});
}

// With a single block, or two of the same colour, no deal can look different. Shuffle has to
// return all the same and not go on looking for another order.
TEST_F(ShuffleTest, OneBlockOrOneColourCannotChange) {
    for (const Stage& stage : {Stage({2, 1, 2}).Playable(Red, {0, 0, 0}, {1, 0, 0}),
                               Stage({2, 1, 2})
                                   .Playable(Blue, {0, 0, 0}, {1, 0, 0})
                                   .Playable(Blue, {0, 0, 1}, {1, 0, 1})}) {
        // A new Play for each stage, gone at the end of the round, so the event reaches just the
        // stage under test.
        Play play;
        play.Build({{stage}});
        const TileColor first = play.Grid().gridBlocks[0]->tileColor;
        EventManager::OnShufflePowerUsed();
        for (const GridBlockPtr& b : play.Grid().gridBlocks) EXPECT_EQ(b->tileColor, first);
    }
}

}  // namespace
}  // namespace zorvik::test
