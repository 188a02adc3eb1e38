// The block model: the tap rule with its refusals, the shake, pairs, and the look of a block.

#include "engine/render/animator.h"
#include "tests/game/puzzle/puzzle_fixture.h"

namespace zorvik::test {
namespace {

class GameBlockTest : public PlayTest {
protected:
    // Judges by the number of materials alone: one is the plain look, two means the outline is on.
    // That slot 1 really holds outlineMaterial is checked once, in
    // TheLookFollowsWhetherTheBlockCanLeave.
    static bool HasOutline(const GameBlock& block) {
        return block.meshRenderer->materials.size() == 2;
    }
};

TEST_F(GameBlockTest, ModelsPopInWithAnOvershootInAThirdOfASecond) {
    Build({{Stage({4, 1, 2})
                .Playable(Red, {0, 0, 0}, {1, 0, 0})
                .Playable(Blue, {2, 0, 0}, {3, 0, 0})}});
    const GameBlock& red = ModelAt({0, 0, 0});
    // Read before any time has passed, so the zero scale must already be in place when the stage
    // is built.
    EXPECT_EQ(red.transform.LocalScale(), (Vec3{0, 0, 0}));
    scene.Advance(0.15f);
    EXPECT_GT(red.transform.LocalScale().x, 1.0f) << "past full size half way";
    // 0.15 + 0.16 gives 0.31 s in all. The next comparison is exact, so the animation has to end
    // on 1 itself and not merely close to it.
    scene.Advance(0.16f);
    EXPECT_EQ(red.transform.LocalScale(), (Vec3{1, 1, 1}));
}

TEST_F(GameBlockTest, RefusedTapsDoNothingAtAll) {
    struct Case {
        const char* what;
        Int3 tapped;
        // Puts the play into the state under test after the stage is built; null when the stage
        // alone causes the refusal.
        std::function<void(Play&)> before;
    };
    const Case cases[] = {
        {"a spawner", {0, 0, 2}, nullptr},
        {"a static block", {3, 0, 3}, nullptr},
        {"a boxed block", {2, 0, 0}, nullptr},
        {"while play is paused",
         {0, 0, 0},
         [](Play& p) { p.puzzle.gameplayController->PauseGameplay(); }},
        {"with the dock full", {0, 0, 0}, [](Play& p) { p.FillDock(7); }},
        {"a free pair with one slot left", {0, 1, 1}, [](Play& p) { p.FillDock(6); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own play, because pausing and filling the dock would otherwise carry
        // over into the next one.
        Play play;
        play.Build({{Stage({4, 2, 4})
                         .Playable(Red, {0, 0, 0}, {1, 0, 0})
                         .Playable(Blue, {2, 0, 0}, {3, 0, 0}, true)
                         .Spawner({0, 0, 2}, {1, 0, 2}, {Green})
                         .Static({3, 0, 3})
                         .Playable(Yellow, {0, 1, 1}, {1, 1, 1})
                         .Playable(Yellow, {2, 1, 1}, {3, 1, 1})
                         .Connect(4, 5)}});
        // Calling an empty std::function throws, hence the test for null. The step runs before the
        // counts are taken, so the dock fillers are part of the baseline.
        if (c.before) c.before(play);
        const int blocks = int(play.Grid().gridBlocks.size());
        const int empty = play.TheDock().GetEmptySlotCount();
        // The haptic counts are shared by all plays, so whatever the setup or an earlier case left
        // there must go before the tap.
        HapticsService::Clear();
        play.Tap(c.tapped);
        // A shake gives its haptic within 0.1 s of the tap, so 0.3 s is long enough for a wrong
        // one to be counted.
        play.scene.Advance(0.3f);
        EXPECT_EQ(int(play.Grid().gridBlocks.size()), blocks);
        EXPECT_EQ(play.TheDock().GetEmptySlotCount(), empty);
        EXPECT_EQ(HapticsService::TotalCount(), 0) << "no shake, no click";
    }
}

TEST_F(GameBlockTest, ADockModelIgnoresTaps) {
    Build({{Stage({4, 1, 2})
                .Playable(Red, {0, 0, 0}, {1, 0, 0})
                .Playable(Blue, {2, 0, 0}, {3, 0, 0})}});
    // The same model goes on to stand in the dock, which is why this reference can be tapped a
    // second time after the block has left the grid.
    GameBlock& red = ModelAt({0, 0, 0});
    red.OnMouseUp();
    EXPECT_FALSE(red.IsActive());
    red.OnMouseUp();
    EXPECT_EQ(DockColors(), std::vector<TileColor>{Red});
}

TEST_F(GameBlockTest, ABlockedBlockShakesWithOneHapticAtTheTopOfItsHop) {
    // Blue lies over Red's second cell {1, 0, 0}, which blocks Red. Yellow lies over {3, 0, 1}, so
    // the second Green is blocked while the first, its partner, has nothing above it.
    Build({{Stage({4, 2, 2})
                .Playable(Red, {0, 0, 0}, {1, 0, 0})
                .Playable(Blue, {1, 1, 0}, {2, 1, 0})
                .Playable(Green, {0, 0, 1}, {1, 0, 1})
                .Playable(Green, {2, 0, 1}, {3, 0, 1})
                .Connect(2, 3)
                .Playable(Yellow, {3, 1, 1}, {3, 1, 0})}});
    // The pop-in has ended by 0.31 s, so from here on the shake is the only movement.
    scene.Advance(0.5f);
    GameBlock& red = ModelAt({0, 0, 0});
    const Vec3 rest = red.meshRenderer->transform.LocalPosition();
    HapticsService::Clear();
    red.OnMouseUp();
    red.OnMouseUp();  // a second tap mid-shake starts over from the body's rest
    scene.Advance(0.08f);
    EXPECT_EQ(HapticsService::Count(HapticType::MediumImpact), 0);
    EXPECT_GT(red.meshRenderer->transform.LocalPosition().y, rest.y);
    // 0.08 + 0.02 reaches 0.10 s, the moment of the haptic. A count of one also shows that the
    // restarted shake dropped the haptic of the first; otherwise there would be two.
    scene.Advance(0.02f);
    EXPECT_EQ(HapticsService::Count(HapticType::MediumImpact), 1);
    scene.Advance(0.2f);
    EXPECT_TRUE(Approximately(red.meshRenderer->transform.LocalPosition(), rest));
    EXPECT_TRUE(red.IsActive());
    EXPECT_TRUE(DockColors().empty());

    // A pair whose partner is blocked shakes both halves.
    HapticsService::Clear();
    // The tapped half is free itself; it is refused because its partner under Yellow cannot leave.
    Tap({0, 0, 1});
    scene.Advance(0.2f);
    EXPECT_EQ(HapticsService::Count(HapticType::MediumImpact), 2);
    EXPECT_TRUE(DockColors().empty());
}

TEST_F(GameBlockTest, APairLeavesTogetherPartnerFirst) {
    Build({{Stage({4, 1, 2})
                .Playable(Blue, {0, 0, 0}, {1, 0, 0})
                .Playable(Red, {0, 0, 1}, {1, 0, 1})
                .Connect(0, 1)
                .Playable(Green, {2, 0, 0}, {3, 0, 0})}});
    HapticsService::Clear();
    Tap({0, 0, 1});
    // Read without advancing the scene: the slots are assigned during the tap, whatever the models
    // still have to animate.
    EXPECT_EQ(DockColors(), (std::vector<TileColor>{Blue, Red}));
    EXPECT_EQ(Grid().gridBlocks.size(), 1u);
    EXPECT_EQ(HapticsService::Count(HapticType::LightImpact), 2) << "one click per block";
}

TEST_F(GameBlockTest, ABoxedPartnerPulledOutByItsPairOpensOnTheWayToTheDock) {
    // The boxed block sits apart from everything, so no neighbour's leaving would open it.
    Build({{Stage({4, 1, 3})
                .Playable(Blue, {0, 0, 0}, {1, 0, 0})
                .Playable(Red, {0, 0, 2}, {1, 0, 2}, true)
                .Connect(0, 1)}});
    GameBlock& boxed = ModelAt({0, 0, 2});
    // Tapping the boxed half is refused although its partner is free, while tapping the free half
    // below takes both. The box matters only for the block that is tapped.
    Tap({0, 0, 2});
    EXPECT_EQ(Grid().gridBlocks.size(), 2u) << "the boxed one itself cannot be tapped";
    Tap({0, 0, 0});
    EXPECT_EQ(DockColors(), (std::vector<TileColor>{Red, Blue})) << "the pair left, partner first";
    EXPECT_FALSE(boxed.gridBlock->isBoxed);
    // The box stays visible for one second after it opens, so 1.1 s is just past its hiding.
    scene.Advance(1.1f);
    EXPECT_FALSE(boxed.boxObject->IsActiveSelf()) << "its colour shows in the dock";
}

TEST_F(GameBlockTest, TheLookFollowsWhetherTheBlockCanLeave) {
    Build({{Stage({4, 2, 2})
                .Playable(Red, {0, 0, 0}, {1, 0, 0})
                .Playable(Blue, {0, 1, 0}, {0, 1, 1})
                .Playable(Green, {2, 0, 0}, {3, 0, 0})}});
    GameBlock& red = ModelAt({0, 0, 0});
    // Held by reference because Blue is looked at again after it has left its cell for the dock.
    GameBlock& blue = ModelAt({0, 1, 0});
    EXPECT_FALSE(HasOutline(red));
    // Slot 0 combines the smoothness of the shared material with the tile's own colour, so the
    // fields are compared. The outline in slot 1 is compared as a pointer.
    EXPECT_EQ(red.meshRenderer->materials[0]->smoothness, red.unmovableMaterial->smoothness);
    EXPECT_EQ(red.meshRenderer->materials[0]->color, GridHelper::TileColorToColor(Red));
    EXPECT_TRUE(HasOutline(blue));
    EXPECT_EQ(blue.meshRenderer->materials[1], blue.outlineMaterial);

    // No time is advanced afterwards: the removal itself must refresh the look of the blocks that
    // stay.
    blue.OnMouseUp();
    EXPECT_TRUE(HasOutline(red)) << "freed by the removal";
    EXPECT_EQ(red.meshRenderer->materials[0]->smoothness, red.movableMaterial->smoothness);
    EXPECT_TRUE(HasOutline(blue)) << "a dock model always looks free";
}

TEST_F(GameBlockTest, PartsShowTheKindOfBlock) {
    Build({{Stage({4, 2, 4})
                .Static({3, 0, 3})
                .Spawner({0, 0, 2}, {1, 0, 2}, {Green, Green, Red})
                .Playable(Red, {0, 0, 0}, {1, 0, 0}, true)
                .Playable(Blue, {2, 0, 0}, {2, 0, 1})
                .Playable(Yellow, {3, 0, 0}, {3, 0, 1})
                .Connect(3, 4)}});
    GameBlock& stone = ModelAt({3, 0, 3});
    EXPECT_FALSE(stone.meshRenderer->gameObject.IsActiveSelf());
    EXPECT_TRUE(stone.staticObject->IsActiveSelf());
    EXPECT_EQ(stone.staticObject->GetComponent<MeshRenderer>()->Material()->color,
              GridHelper::TileColorToColor(Gray));
    // A static block fills a single cell, so its collider is centred on the model and does not
    // reach over a second cell as a domino's would.
    EXPECT_EQ(stone.collider->center, (Vec3{0, 0, 0}));
    EXPECT_EQ(stone.collider->size.z, 1.0f) << "one cell deep";

    GameBlock& spawner = ModelAt({0, 0, 2});
    EXPECT_TRUE(spawner.spawnerObject->IsActiveSelf());
    // The queue starts with three colours, and building the stage already takes the first one out
    // for the spawn cells: 3 - 1 = 2.
    EXPECT_EQ(spawner.spawnerText->text, "2") << "one colour already spawned";
    EXPECT_TRUE(Approximately(spawner.spawnerText->transform.Forward(), Vec3{0, -1, 0}));

    GameBlock& boxed = ModelAt({0, 0, 0});
    EXPECT_TRUE(boxed.boxObject->IsActiveSelf());

    GameBlock& connector = ModelAt({3, 0, 0});
    GameBlock& partner = ModelAt({2, 0, 0});
    EXPECT_TRUE(connector.connectorObject->IsActiveSelf());
    EXPECT_FALSE(partner.connectorObject->IsActiveSelf()) << "only the connector shows the link";
    // Both lie along +z, so the partner's link still stands where the template put it.
    const Vec3 authored = partner.connectorObject->transform.LocalPosition();
    // Yellow at x = 3 is the later of the two and therefore the connector. Blue at x = 2 is one
    // cell toward -x, and half of that is -0.5.
    EXPECT_TRUE(Approximately(connector.connectorObject->transform.LocalPosition(),
                              authored + Vec3{-0.5f, 0, 0}))
        << "half a cell toward the partner";
}

TEST_F(GameBlockTest, APopBurstOfAModelGoneMeanwhileShowsWhereItWasLastSeen) {
    Build({{Stage({4, 1, 2})
                .Playable(Red, {0, 0, 0}, {1, 0, 0})
                .Playable(Blue, {2, 0, 0}, {3, 0, 0})}});
    scene.Advance(5.0f);  // the stage's own bursts are gone
    GameBlock& red = ModelAt({0, 0, 0});
    // Worked out now because the transform is gone once the model is destroyed.
    const Vec3 seen = red.transform.TransformPoint({0, 0.38f, 0.5f});
    red.PlayPopParticle(0.3f);
    DestroyImmediate(red.gameObject);
    // Just past the 0.3 s delay, so the burst has to appear although its model was destroyed in
    // between.
    scene.Advance(0.31f);
    std::vector<Vec3> bursts;
    for (Transform* root : scene.Roots())
        if (root->gameObject.name == "Pop") bursts.push_back(root->Position());
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_TRUE(Approximately(bursts[0], seen));
}

TEST_F(GameBlockTest, ABoxOpensWhenANeighbourLeavesAndHidesASecondLater) {
    Build({{Stage({4, 1, 2})
                .Playable(Red, {0, 0, 0}, {1, 0, 0})
                .Playable(Blue, {2, 0, 0}, {3, 0, 0}, true)}});
    GameBlock& boxed = ModelAt({2, 0, 0});
    Tap({2, 0, 0});
    EXPECT_EQ(Grid().gridBlocks.size(), 2u) << "boxed: refused";
    Tap({0, 0, 0});
    EXPECT_FALSE(boxed.gridBlock->isBoxed);
    // Nothing has been advanced since the tap, and an empty current state is accepted as well as
    // Open.
    EXPECT_TRUE(boxed.boxObject->GetComponent<Animator>()->IsInState("Open") ||
                boxed.boxObject->GetComponent<Animator>()->CurrentState().empty());
    // 0.99 s and then 0.99 + 0.03 = 1.02 s enclose the one second for which the opened box stays
    // visible.
    scene.Advance(0.99f);
    EXPECT_TRUE(boxed.boxObject->IsActiveSelf());
    scene.Advance(0.03f);
    EXPECT_FALSE(boxed.boxObject->IsActiveSelf());
    // The same tap that was refused at the start now goes through, since Red's leaving cleared
    // isBoxed.
    Tap({2, 0, 0});
    EXPECT_EQ(DockColors(), (std::vector<TileColor>{Red, Blue}));
}

}  // namespace
}  // namespace zorvik::test
