// The dock: where a block goes, the shift, the match of three with its timing, and losing.

#include "tests/game/puzzle/puzzle_fixture.h"

namespace zorvik::test {
namespace {

class DockTest : public PlayTest {
protected:
    // Counts the bursts among the scene's root objects by name, so a burst placed under a parent
    // would not be counted.
    int PopCount() const {
        int n = 0;
        for (Transform* root : scene.Roots()) n += root->gameObject.name == "Pop";
        return n;
    }
    Vec3 Rest(int slot) const { return TheDock().RestingPosition(slot); }
};

TEST_F(DockTest, ABlockGoesRightBehindItsColourAndTheRestShiftAfterADelay) {
    Build({{Stage({6, 1, 4})
                .Playable(Red, {0, 0, 0}, {1, 0, 0})
                .Playable(Blue, {2, 0, 0}, {3, 0, 0})
                .Playable(Red, {0, 0, 1}, {1, 0, 1})
                .Playable(Green, {2, 0, 1}, {3, 0, 1})
                .Playable(Yellow, {4, 0, 1}, {5, 0, 1})}});
    Tap({0, 0, 0});
    Tap({2, 0, 0});
    scene.Advance(1.0f);
    // Follows the model and not the slot: it stands in slot 1 now and has to end in slot 2 after
    // the next tap.
    GameBlock& blue = *TheDock().dockSlots[1].gridBlock->gameBlock;
    ASSERT_EQ(DockColors(), (std::vector<TileColor>{Red, Blue}));
    EXPECT_TRUE(Approximately(blue.transform.Position(), Rest(1)));

    Tap({0, 0, 1});
    EXPECT_EQ(DockColors(), (std::vector<TileColor>{Red, Red, Blue}))
        << "the data is final at once";
    scene.Advance(0.29f);
    EXPECT_TRUE(Approximately(blue.transform.Position(), Rest(1))) << "the shift waits 0.3 s";
    // 0.54 s after the tap the delay of 0.3 s and the slide are both over.
    scene.Advance(0.25f);
    EXPECT_TRUE(Approximately(blue.transform.Position(), Rest(2)));

    // No green is in the dock, so the block takes the first free slot, index 3, and nothing
    // shifts.
    Tap({2, 0, 1});
    EXPECT_EQ(DockColors(), (std::vector<TileColor>{Red, Red, Blue, Green}))
        << "a new colour ends the run";
}

TEST_F(DockTest, ATakenBlockTurnsToItsSlotWhileItJumps) {
    Build({{Stage({4, 1, 2})
                .Playable(Red, {0, 0, 0}, {1, 0, 0})
                .Playable(Blue, {2, 0, 0}, {3, 0, 0})}});
    scene.Advance(0.5f);
    GameBlock& red = ModelAt({0, 0, 0});
    const Quat facing = TheDock().RestingRotation(0);
    // Asserted because a block that already faced its slot would make the turning checks
    // meaningless.
    ASSERT_FALSE(Approximately(red.transform.Rotation(), facing)) << "it lies along x";
    red.OnMouseUp();
    scene.Advance(0.29f);
    EXPECT_FALSE(Approximately(red.transform.Rotation(), facing));
    EXPECT_GT(red.transform.Position().y, Rest(0).y + 1.0f) << "high in its jump";
    scene.Advance(0.02f);
    EXPECT_TRUE(Approximately(red.transform.Rotation(), facing)) << "turned in 0.3 s";
    EXPECT_FALSE(Approximately(red.transform.Position(), Rest(0))) << "still in the air";
}

TEST_F(DockTest, ThreeOfAColourPopAfterTheJumpAndTheRestCloseUpFromPointEightSeconds) {
    Build({{Stage({6, 1, 4})
                .Playable(Red, {0, 0, 0}, {1, 0, 0})
                .Playable(Red, {2, 0, 0}, {3, 0, 0})
                .Playable(Blue, {4, 0, 0}, {5, 0, 0})
                .Playable(Red, {0, 0, 1}, {1, 0, 1})
                .Playable(Green, {2, 0, 1}, {3, 0, 1})}});
    Tap({0, 0, 0});
    Tap({2, 0, 0});
    Tap({4, 0, 0});
    scene.Advance(1.0f);
    const int bursts = PopCount();  // the pop-in bursts of the stage's models, still showing
    // The two reds hold slots 0 and 1, so blue stands in slot 2, exactly where the third red will
    // go.
    GameBlock& blue = *TheDock().dockSlots[2].gridBlock->gameBlock;
    GameBlock& thirdRed = ModelAt({0, 0, 1});
    // A Ref and not a plain reference, because the model is destroyed during the test and the
    // handle must then read as empty.
    const Ref<GameBlock> firstRed = TheDock().dockSlots[0].gridBlock->gameBlock;
    // Drops the haptics of the earlier taps, so the counts below belong to the match alone.
    HapticsService::Clear();

    thirdRed.OnMouseUp();
    // The third red enters slot 2 and pushes blue to slot 3; the match then clears slots 0 to 2
    // and blue closes up to slot 0. The data does all of this within the tap, while the models act
    // it out over the next second.
    EXPECT_EQ(DockColors(), std::vector<TileColor>{Blue}) << "matched and closed up at once";
    // Slot 0 is taken again, by blue.
    EXPECT_FALSE(TheDock().dockSlots[0].isEmpty);

    scene.Advance(0.49f);
    EXPECT_FALSE(Approximately(thirdRed.transform.Position(), Rest(2)));
    EXPECT_EQ(HapticsService::Count(HapticType::MediumImpact), 0);
    EXPECT_EQ(firstRed->transform.LocalScale(), (Vec3{1, 1, 1}));
    scene.Advance(0.02f);
    EXPECT_TRUE(Approximately(thirdRed.transform.Position(), Rest(2))) << "the jump lands at 0.5 s";
    EXPECT_EQ(HapticsService::Count(HapticType::MediumImpact), 1) << "the match is felt at 0.5 s";

    scene.Advance(0.25f);  // 0.76 s
    EXPECT_LT(firstRed->transform.LocalScale().x, 0.75f) << "shrinking";
    // The model still makes the shift to slot 3 although its data is already in slot 0, and stays
    // there until the slide at 0.8 s.
    EXPECT_TRUE(Approximately(blue.transform.Position(), Rest(3))) << "shifted, still waiting";
    EXPECT_EQ(PopCount(), bursts);
    scene.Advance(0.03f);  // 0.79 s
    EXPECT_TRUE(Approximately(blue.transform.Position(), Rest(3)));
    scene.Advance(0.05f);  // 0.84 s
    EXPECT_FALSE(firstRed) << "popped models are gone";
    EXPECT_EQ(PopCount(), bursts + 3) << "one burst per popped block at 0.8 s";
    EXPECT_FALSE(Approximately(blue.transform.Position(), Rest(3))) << "sliding";
    scene.Advance(0.2f);  // 1.04 s
    EXPECT_TRUE(Approximately(blue.transform.Position(), Rest(0))) << "slid home by 1.0 s";
    // The bursts began at 0.8 s and it is now past 5 s, so their 4 s are over.
    scene.Advance(4.0f);
    EXPECT_EQ(PopCount(), 0) << "bursts are cleared away after 4 s";
}

TEST_F(DockTest, APlacementThatFillsTheLastSlotLosesOneSecondLater) {
    Stage stage({8, 1, 2});
    // Eight different colours, so no three can match and each tap uses up one more slot.
    const TileColor colors[] = {Red, Blue, Green, Yellow, Purple, Pink, Orange, Gray};
    for (int i = 0; i < 8; ++i) stage.Playable(colors[i], {i, 0, 0}, {i, 0, 1});
    Build({{stage}});
    // Six blocks leave one of the seven slots free, and play goes on.
    for (int i = 0; i < 6; ++i) Tap({i, 0, 0});
    EXPECT_TRUE(puzzle.gameplayController->IsActive);
    Tap({6, 0, 0});
    EXPECT_FALSE(TheDock().HasEmptySlot());
    EXPECT_FALSE(puzzle.gameplayController->IsActive) << "taps are refused at once";
    Tap({7, 0, 0});
    // The eighth block is still on the grid, which shows that its tap was refused.
    EXPECT_EQ(Grid().CountPlayableBlocks(), 1);
    // The loss waits one second: still in play at 0.99 s, failed at 1.02 s.
    scene.Advance(0.99f);
    EXPECT_EQ(puzzle.gameManager->CurrentGameState(), GameState::Gameplay);
    scene.Advance(0.03f);
    EXPECT_EQ(puzzle.gameManager->CurrentGameState(), GameState::FinishFail);
    EXPECT_EQ(HapticsService::Count(HapticType::Failure), 1);
}

TEST_F(DockTest, CompletingAThreeInTheLastFreeSlotDoesNotLose) {
    Build({{Stage({8, 1, 2})
                .Playable(Red, {0, 0, 0}, {0, 0, 1})
                .Playable(Red, {1, 0, 0}, {1, 0, 1})
                .Playable(Blue, {2, 0, 0}, {2, 0, 1})
                .Playable(Green, {3, 0, 0}, {3, 0, 1})
                .Playable(Yellow, {4, 0, 0}, {4, 0, 1})
                .Playable(Purple, {5, 0, 0}, {5, 0, 1})
                .Playable(Red, {6, 0, 0}, {6, 0, 1})
                .Playable(Pink, {7, 0, 0}, {7, 0, 1})}});
    // The seventh tap brings the third red into a dock of six. It fills the last slot for a
    // moment, but the match takes three away and leaves 7 - 3 = 4 blocks, so fullness must be
    // judged after matching.
    for (int i = 0; i < 7; ++i) Tap({i, 0, 0});
    EXPECT_EQ(DockColors(), (std::vector<TileColor>{Blue, Green, Yellow, Purple}));
    EXPECT_TRUE(puzzle.gameplayController->IsActive);
    // Twice the delay of a loss, so one started by mistake would have shown by now.
    scene.Advance(2.0f);
    EXPECT_EQ(puzzle.gameManager->CurrentGameState(), GameState::Gameplay);
}

TEST_F(DockTest, ResettingTheDockLeavesPoppingModelsToFinish) {
    Build({{Stage({6, 1, 2})
                .Playable(Red, {0, 0, 0}, {1, 0, 0})
                .Playable(Red, {2, 0, 0}, {3, 0, 0})
                .Playable(Red, {4, 0, 0}, {5, 0, 0})
                .Playable(Blue, {0, 0, 1}, {1, 0, 1})}});
    const Ref<GameBlock> popping = &ModelAt({0, 0, 0});
    Tap({0, 0, 0});
    Tap({2, 0, 0});
    Tap({4, 0, 0});
    // 0.6 s after the last tap the match is between its landing at 0.5 s and its pop at 0.8 s.
    scene.Advance(0.6f);
    // The match emptied these slots in the data at once, so the reset no longer finds the
    // shrinking models through them and must leave them alone.
    TheDock().ResetDock();
    scene.Advance(0.15f);
    ASSERT_TRUE(popping) << "its slot was already empty";
    EXPECT_LT(popping->transform.LocalScale().x, 0.75f);
    // 0.95 s after the tap, past the pop at 0.8 s.
    scene.Advance(0.2f);
    EXPECT_FALSE(popping) << "it ends its own shrink and goes";
}

TEST_F(DockTest, SlotsAreFoundByColourOrAtTheEndOfTheRun) {
    // Red, Blue, empty...: red goes to 1, green to 2; with no room for a new colour, none is found.
    Build({{Stage({2, 1, 2}).Playable(Red, {0, 0, 0}, {1, 0, 0})}});
    Dock& dock = TheDock();
    // Writes the slots directly, with blocks that have no model, so any arrangement can be set up
    // without playing to it. The reset first leaves the slots beyond the list empty.
    auto fill = [&](std::vector<TileColor> colors) {
        dock.ResetDock();
        for (std::size_t i = 0; i < colors.size(); ++i) {
            dock.dockSlots[i].isEmpty = false;
            dock.dockSlots[i].gridBlock = std::make_shared<GridBlock>();
            dock.dockSlots[i].gridBlock->tileColor = colors[i];
        }
    };
    // One real model serves all the cases. Only its colour changes, since the search places
    // nothing.
    GameBlock& probe = ModelAt({0, 0, 0});
    struct Case {
        std::vector<TileColor> dock;
        TileColor color;
        int slot;
    };
    // A known colour goes right behind its last block: the blues in slots 2 and 3 give 4, even
    // though green is there and would have to shift. A new colour goes to the first free slot, so
    // six blocks give 6. With seven blocks the answer 7 is no slot at all, and a caller must not
    // use it as an index.
    const Case cases[] = {
        {{Red, Blue}, Red, 1},
        {{Red, Blue}, Green, 2},
        {{}, Green, 0},
        {{Red, Red, Blue, Blue, Green, Yellow}, Blue, 4},
        {{Red, Red, Blue, Blue, Green, Yellow}, Purple, 6},
        {{Red, Red, Blue, Blue, Green, Yellow, Orange}, Purple, 7},  // full: past the end
    };
    for (const Case& c : cases) {
        fill(c.dock);
        probe.gridBlock->tileColor = c.color;
        EXPECT_EQ(dock.FindSuitableSlotIndex(probe), c.slot) << int(c.color);
    }
}

}  // namespace
}  // namespace zorvik::test
