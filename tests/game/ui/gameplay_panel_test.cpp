// The gameplay HUD as the player meets it: which powers a level offers, what they cost and when
// they refuse, the lock after every removal, giving up, the pointing hand and the text bubble.

#include "engine/services/localization.h"
#include "tests/game/ui/hud_fixture.h"

namespace zorvik::test {
namespace {

class GameplayHud : public Hud {
public:
    Button& Undo() const { return *gameplayPanel->undoButton; }
    Button& Shuffle() const { return *gameplayPanel->shuffleButton; }
    PowersTutorial& Overlay() const { return *gameplayPanel->powersTutorial; }
    RectTransform& Hand() const { return *gameplayPanel->tutorialHand; }
    GameObject& Bubble() const { return *gameplayPanel->tutorialTextBubble; }
    // Where a block of the current grid shows on the screen.
    Vec2 OnScreen(const GridBlock& block) const {
        const Vec3 world = Grid().transform.TransformPoint(block.GetPivotPosition());
        return Vec2(camera->WorldToScreenPoint(world));
    }
    // Where the hand's fingertip is on the screen (the canvas draws UI world units as pixels).
    Vec2 Fingertip() const { return Vec2(Hand().transform.Position()); }
};

class GameplayPanelTest : public ::testing::Test, public GameplayHud {};

TEST(GameplayPanel, PowersAndTheirOverlayDependOnTheLevel) {
    struct Case {
        int level;
        bool powers;
        bool overlay;
    };
    for (const Case c : {Case{1, false, false}, Case{3, false, false}, Case{4, true, true},
                         Case{5, true, false}, Case{44, true, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        GameplayHud hud;
        hud.Build(c.level, 0, {ThreeFreeBlocks()});
        hud.StartPlaying();
        hud.Frame();
        EXPECT_EQ(hud.State(), GameState::Gameplay);
        EXPECT_TRUE(hud.gameplayPanel->IsShown());
        EXPECT_EQ(hud.Undo().gameObject.IsActiveSelf(), c.powers);
        EXPECT_EQ(hud.Shuffle().gameObject.IsActiveSelf(), c.powers);
        EXPECT_EQ(hud.Overlay().gameObject.IsActiveInHierarchy(), c.overlay);
        EXPECT_EQ(hud.Gameplay().IsActive, !c.overlay) << "the overlay holds the play";
    }
}

TEST_F(GameplayPanelTest, ThePowersOverlayHoldsThePlayUntilItsButtonAndOpensOnEveryTry) {
    Build(4, 0, {ThreeFreeBlocks()});
    StartPlaying();
    Frame();
    ASSERT_TRUE(Overlay().gameObject.IsActiveInHierarchy());

    TakeBlock({0, 0, 0});
    EXPECT_EQ(Grid().gridBlocks.size(), 3u) << "taps on blocks do nothing while it is open";
    Tap(*gameplayPanel->restartButton);  // covered by the overlay, and play is held anyway
    Advance(0.5f);
    EXPECT_EQ(State(), GameState::Gameplay);

    Tap(*Overlay().button);
    EXPECT_FALSE(Overlay().gameObject.IsActiveSelf());
    EXPECT_TRUE(Gameplay().IsActive);
    TakeBlock({0, 0, 0});
    EXPECT_EQ(Grid().gridBlocks.size(), 2u);

    // Giving up and trying level 4 again brings the overlay back.
    Tap(*gameplayPanel->restartButton);
    Advance(0.3f);
    ASSERT_EQ(State(), GameState::FinishFail);
    Tap(*failPanel->retryButton);
    ASSERT_EQ(State(), GameState::Menu);
    Manager().CheckConnectionAndStartGameplay();
    Frame();
    EXPECT_TRUE(Overlay().gameObject.IsActiveInHierarchy());
    EXPECT_FALSE(Gameplay().IsActive);
}

TEST(GameplayPanel, UndoChargesItsPriceOnlyWhenAffordableAndThereIsAMove) {
    struct Case {
        int gold;
        bool takeBlockFirst;
        bool undone;
    };
    for (const Case c : {Case{49, true, false}, Case{50, true, true}, Case{51, true, true},
                         Case{500, false, false}}) {
        SCOPED_TRACE("gold " + std::to_string(c.gold) + (c.takeBlockFirst ? ", a move" : ""));
        Counter undos(EventManager::UndoPowerUsed);
        GameplayHud hud;
        hud.Build(5, c.gold, {ThreeFreeBlocks()});
        hud.StartPlaying();
        if (c.takeBlockFirst) hud.TakeBlock({2, 0, 0});
        hud.Advance(1.1f);  // past the lock after the removal
        const std::size_t before = hud.Grid().gridBlocks.size();

        hud.Tap(hud.Undo());
        EXPECT_EQ(undos.count, c.undone ? 1 : 0);
        EXPECT_EQ(hud.Gold(), c.undone ? c.gold - 50 : c.gold);
        EXPECT_EQ(hud.ShownGold(), hud.Gold());
        EXPECT_EQ(hud.Grid().gridBlocks.size(), before + (c.undone ? 1 : 0));
        if (c.undone) {
            EXPECT_TRUE(hud.Grid().GetBlockAtPosition({2, 0, 0})) << "the block is back";
        }
    }
}

TEST(GameplayPanel, ShuffleChargesItsPriceWheneverAffordable) {
    for (const int gold : {99, 100, 250}) {
        SCOPED_TRACE("gold " + std::to_string(gold));
        Counter shuffles(EventManager::ShufflePowerUsed);
        GameplayHud hud;
        hud.Build(5, gold, {ThreeFreeBlocks()});
        hud.StartPlaying();
        hud.Frame();
        hud.Tap(hud.Shuffle());
        const bool affordable = gold >= 100;
        EXPECT_EQ(shuffles.count, affordable ? 1 : 0);
        EXPECT_EQ(hud.Gold(), affordable ? gold - 100 : gold);
    }
}

TEST_F(GameplayPanelTest, PricesComeFromTheSettings) {
    HudSettings cheap;
    cheap.gameplay.undoPrice = 5;
    cheap.gameplay.shufflePrice = 7;
    Build(5, 20, {ThreeFreeBlocks()}, cheap);
    StartPlaying();
    TakeBlock({0, 0, 0});
    Advance(1.1f);
    Tap(Undo());
    Tap(Shuffle());
    EXPECT_EQ(Gold(), 20 - 5 - 7);
    const Text* price = Undo().transform.Find("Price/Amount")->gameObject.GetComponent<Text>();
    EXPECT_EQ(price->text, "5") << "the tag shows what the button charges";
}

// A price the gold cannot pay shows red, and follows the gold as it is spent.
TEST(GameplayPanel, EachPriceIsRedExactlyWhileTheGoldIsShortOfIt) {
    struct Case {
        int gold;
        bool undoShort, shuffleShort;
    };
    for (const Case c : {Case{0, true, true}, Case{49, true, true}, Case{50, false, true},
                         Case{99, false, true}, Case{100, false, false}}) {
        SCOPED_TRACE("gold " + std::to_string(c.gold));
        GameplayHud hud;
        hud.Build(5, c.gold, {ThreeFreeBlocks()});
        hud.StartPlaying();
        hud.Frame();
        const GameplayPanel& panel = *hud.gameplayPanel;
        EXPECT_EQ(panel.undoPriceText->color,
                  c.undoShort ? GameplayPanel::kTooDearColor : GameplayPanel::kAffordableColor);
        EXPECT_EQ(panel.shufflePriceText->color,
                  c.shuffleShort ? GameplayPanel::kTooDearColor : GameplayPanel::kAffordableColor);
    }
    GameplayHud hud;
    hud.Build(5, 100, {ThreeFreeBlocks()});
    hud.StartPlaying();
    hud.Frame();
    hud.Tap(hud.Shuffle());
    hud.Frame();
    EXPECT_EQ(hud.Gold(), 0);
    EXPECT_EQ(hud.gameplayPanel->shufflePriceText->color, GameplayPanel::kTooDearColor)
        << "spent: now too dear";
    EXPECT_EQ(hud.gameplayPanel->undoPriceText->color, GameplayPanel::kTooDearColor);
}

// A tap on a power the gold cannot pay shakes that button and nothing else, and leaves it where
// it was however often it is tapped; a power that can be paid does not shake.
TEST_F(GameplayPanelTest, ATapOnAPowerTooDearShakesItInPlace) {
    Build(5, 60, {ThreeFreeBlocks()});
    StartPlaying();
    TakeBlock({2, 0, 0});
    Advance(1.1f);
    const Vec3 shuffleRest = Shuffle().transform.LocalPosition();
    const Vec3 undoRest = Undo().transform.LocalPosition();
    float farthest = 0;
    Tap(Shuffle());
    for (int i = 0; i < 6; ++i) {
        Advance(0.05f);
        farthest =
            std::max(farthest, glm::distance(Shuffle().transform.LocalPosition(), shuffleRest));
        if (i == 2) Tap(Shuffle());  // again, mid-shake
    }
    EXPECT_GT(farthest, 4.0f) << "the button shakes";
    EXPECT_EQ(Gold(), 60);
    Advance(0.5f);
    EXPECT_TRUE(Approximately(Shuffle().transform.LocalPosition(), shuffleRest))
        << "and comes to rest where it was";
    Tap(Undo());  // 60 gold pay for an undo
    EXPECT_EQ(Gold(), 10);
    Advance(0.1f);
    EXPECT_EQ(Undo().transform.LocalPosition(), undoRest);
}

TEST_F(GameplayPanelTest, BothPowersAreLockedForASecondAfterEveryRemoval) {
    Counter shuffles(EventManager::ShufflePowerUsed);
    Build(5, 1000,
          {StageLayout({8, 1, 1})
               .Block(TileColor::Red, {0, 0, 0}, {1, 0, 0})
               .Block(TileColor::Blue, {2, 0, 0}, {3, 0, 0})
               .Block(TileColor::Green, {4, 0, 0}, {5, 0, 0})
               .Block(TileColor::Yellow, {6, 0, 0}, {7, 0, 0})});
    StartPlaying();
    Frame();
    TakeBlock({0, 0, 0});
    EXPECT_FALSE(Undo().interactable);
    EXPECT_FALSE(Shuffle().interactable);
    Advance(0.9f);
    Tap(Shuffle());
    EXPECT_EQ(shuffles.count, 0) << "a locked button does not take the tap";
    Advance(0.15f);
    EXPECT_TRUE(Undo().interactable);
    EXPECT_TRUE(Shuffle().interactable);
    Tap(Shuffle());
    EXPECT_EQ(shuffles.count, 1);

    // A second removal within the second holds the powers a full second from itself.
    TakeBlock({2, 0, 0});
    Advance(0.6f);
    TakeBlock({4, 0, 0});
    Advance(0.6f);
    EXPECT_FALSE(Shuffle().interactable) << "1.2 s after the first removal, 0.6 s after the second";
    Advance(0.45f);
    EXPECT_TRUE(Shuffle().interactable);
    EXPECT_TRUE(Undo().interactable);
}

TEST_F(GameplayPanelTest, RestartLosesTheStageAfterAFifthOfASecond) {
    Build(7, 0, {ThreeFreeBlocks()});
    StartPlaying();
    Frame();
    TakeBlock({0, 0, 0});
    Tap(*gameplayPanel->restartButton);
    EXPECT_FALSE(Gameplay().IsActive) << "taps on blocks stop at once";
    Advance(0.17f);
    EXPECT_EQ(State(), GameState::Gameplay);
    Advance(0.05f);
    EXPECT_EQ(State(), GameState::FinishFail);
    EXPECT_TRUE(failPanel->IsShown());
    EXPECT_EQ(LevelSaveData::GetLevel(), 7);
}

TEST_F(GameplayPanelTest, TheHandPointsAtTheFirstBlockUntilTheStageIsCleared) {
    Build(1, 0,
          {StageLayout({6, 1, 1})
               .Block(TileColor::Red, {4, 0, 0}, {5, 0, 0})
               .Block(TileColor::Blue, {0, 0, 0}, {1, 0, 0})
               .TapTutorial()
               .Text("Tap a block!"),
           StageLayout({2, 1, 1}).Block(TileColor::Green, {0, 0, 0}, {1, 0, 0})});
    StartPlaying();
    Frame();
    ASSERT_TRUE(Hand().gameObject.IsActiveInHierarchy());
    EXPECT_TRUE(Bubble().IsActiveInHierarchy());
    EXPECT_EQ(gameplayPanel->tutorialText->text, "Tap a block!");

    Advance(4.2f);  // the ship has arrived: the hand is placed again where the block now is
    GridBlockPtr first = Grid().gridBlocks[0];
    EXPECT_LT(glm::distance(Fingertip(), OnScreen(*first)), 1.0f);
    const Vec2 firstPlace = Fingertip();

    TakeBlock({4, 0, 0});
    first = Grid().gridBlocks[0];
    EXPECT_EQ(first->tileColor, TileColor::Blue);
    EXPECT_LT(glm::distance(Fingertip(), OnScreen(*first)), 1.0f);
    EXPECT_GT(glm::distance(Fingertip(), firstPlace), 50.0f) << "it moved to the next block";

    TakeBlock({0, 0, 0});  // the stage is cleared and the next one comes in
    EXPECT_FALSE(Hand().gameObject.IsActiveSelf());
    EXPECT_FALSE(Bubble().IsActiveSelf());
    Advance(6.0f);  // the second ship, without a tutorial, has arrived
    EXPECT_FALSE(Hand().gameObject.IsActiveSelf());
    EXPECT_FALSE(Bubble().IsActiveSelf());
    EXPECT_EQ(gameplayPanel->tutorialText->text, "Tap a block!") << "the label keeps its text";
}

// The ship sails in and the camera swings round while the hand shows: it stays on its block in
// every frame, whether Play was pressed at once or after the ship had docked behind the menu.
TEST(GameplayPanel, TheHandStaysOnItsBlockWhileTheShipSailsInAndTheCameraMoves) {
    for (const float secondsInMenu : {0.0f, 6.0f}) {
        SCOPED_TRACE(std::to_string(secondsInMenu) + " s in the menu");
        GameplayHud hud;
        hud.Build(1, 0,
                  {StageLayout({4, 1, 1})
                       .Block(TileColor::Red, {0, 0, 0}, {1, 0, 0})
                       .Block(TileColor::Blue, {2, 0, 0}, {3, 0, 0})
                       .TapTutorial()});
        hud.Manager().OpenMenu();
        hud.Advance(secondsInMenu);
        hud.Manager().CheckConnectionAndStartGameplay();
        Transform& eye = hud.camera->transform;
        const Vec3 from = eye.Position();
        float farthest = 0;
        for (int frame = 0; frame < 60 * 5; ++frame) {
            // A blend of a second toward a view from higher up and to the side.
            const float t = std::min(1.0f, float(frame) / 60);
            eye.SetPosition(from + Vec3{6, 5, 2} * t);
            eye.LookAt({0, 0, 0});
            hud.Frame();
            ASSERT_TRUE(hud.Hand().gameObject.IsActiveInHierarchy());
            const float off =
                glm::distance(hud.Fingertip(), hud.OnScreen(*hud.Grid().gridBlocks[0]));
            farthest = std::max(farthest, off);
        }
        EXPECT_LT(farthest, 1.0f) << "pixels between the fingertip and its block";
    }
}

TEST_F(GameplayPanelTest, AStageWithoutTutorialShowsNeitherHandNorBubble) {
    Build(2, 0, {ThreeFreeBlocks()});
    StartPlaying();
    Advance(4.2f);
    EXPECT_FALSE(Hand().gameObject.IsActiveSelf());
    EXPECT_FALSE(Bubble().IsActiveSelf());
}

// A stage's tutorial text is a phrase too: the bubble shows it in the player's language, or as
// the stage wrote it when no table has it.
TEST_F(GameplayPanelTest, TheBubbleShowsTheStageTextInThePlayersLanguage) {
    struct Languages {
        Languages() { Localization::Reset(); }
        ~Languages() { Localization::Reset(); }
    } languages;
    Localization::AddLanguage({"English", "en", {}});
    Localization::AddLanguage({"German", "de", {{"Tap a block!", "Tippe auf einen Block!"}}});
    ASSERT_TRUE(Localization::SetCurrentLanguage("German"));
    Build(1, 0,
          {StageLayout({4, 1, 1})
               .Block(TileColor::Red, {0, 0, 0}, {1, 0, 0})
               .Block(TileColor::Blue, {2, 0, 0}, {3, 0, 0})
               .Text("Tap a block!"),
           StageLayout({2, 1, 1}).Block(TileColor::Green, {0, 0, 0}, {1, 0, 0}).Text("Go on!")});
    StartPlaying();
    Frame();
    EXPECT_EQ(gameplayPanel->tutorialText->text, "Tippe auf einen Block!");
    TakeBlock({0, 0, 0});
    TakeBlock({2, 0, 0});
    Advance(6.0f);  // the second ship has arrived
    EXPECT_TRUE(Bubble().IsActiveSelf());
    EXPECT_EQ(gameplayPanel->tutorialText->text, "Go on!");
}

}  // namespace
}  // namespace zorvik::test
