// The level-end screens as the player meets them: what the success screen plays, when its gold
// arrives and what its buttons and the multiplier pay; what retry and pass on the fail screen
// bring back.

#include "game/economy/reward_multiplier.h"
#include "tests/game/ui/hud_fixture.h"

namespace zorvik::test {
namespace {

using Viewport = std::tuple<CurrencyType, Vec2, int, int>;

class FinishScreens : public Hud {
public:
    // Plays a one-block level at `level` to its win; returns when the success screen shows.
    void Win(int level, int gold, HudSettings hud = HudSettings{}) {
        Build(level, gold, {StageLayout({2, 1, 1}).Block(TileColor::Red, {0, 0, 0}, {1, 0, 0})},
              hud);
        earnedFrom.clear();
        CurrencyManager::CurrencyEarnedViewportPosition.Subscribe(
            this, &earned, [this](CurrencyType type, Vec2 at, int icons, int amount) {
                earnedFrom.emplace_back(type, at, icons, amount);
            });
        StartPlaying();
        WinAgain();
    }
    void WinAgain() {
        TakeBlock({0, 0, 0});
        for (int i = 0; i < 120 && State() != GameState::FinishSuccess; ++i) Frame();
        ASSERT_EQ(State(), GameState::FinishSuccess);
    }
    // Back to play from the menu, the next level built.
    void PlayNext() {
        ASSERT_EQ(State(), GameState::Menu);
        Manager().CheckConnectionAndStartGameplay();
        Frame();
    }
    // Plays the level to its loss through the restart button.
    void Lose(int level, HudSettings hud = HudSettings{}) {
        Build(level, 0, {ThreeFreeBlocks()}, hud);
        StartPlaying();
        Frame();
        Tap(*gameplayPanel->restartButton);
        Advance(0.3f);
        ASSERT_EQ(State(), GameState::FinishFail);
    }
    ~FinishScreens() override {
        CurrencyManager::CurrencyEarnedViewportPosition.UnsubscribeAll(this);
    }

    RewardMultiplier& Multiplier() const { return *successPanel->rewardMultiplier; }
    Transform& PopIn(std::size_t i) const {
        return *successPanel->panelAnimator->animatedTransforms[i];
    }

    std::vector<Viewport> earnedFrom;

private:
    int earned = 0;  // the key of the subscription above
};

class FinishScreensTest : public ::testing::Test, public FinishScreens {};

TEST_F(FinishScreensTest, AWinCelebratesAndPaysTenGoldHalfASecondAfterTheScreenShows) {
    Win(5, 40);
    EXPECT_TRUE(successPanel->IsShown());
    EXPECT_TRUE(successPanel->confettiLeft->IsPlaying());
    EXPECT_TRUE(successPanel->confettiRight->IsPlaying());
    EXPECT_FALSE(successPanel->continueButton->gameObject.IsActiveSelf());
    EXPECT_EQ(Multiplier().goldEarned->text, "100") << "the base is filled in before the pop-in";
    EXPECT_EQ(PopIn(0).LocalScale(), Vec3(0)) << "the elements start from nothing";

    Advance(0.49f);
    EXPECT_TRUE(earnedFrom.empty());
    Advance(0.05f);
    ASSERT_EQ(earnedFrom.size(), 1u);
    EXPECT_EQ(earnedFrom[0], Viewport(CurrencyType::Gold, Vec2(0.5f, 0.5f), 10, 10));
    EXPECT_EQ(Gold(), 40) << "the coins are still flying";
    Advance(1.85f);
    EXPECT_EQ(Gold(), 50);
    EXPECT_EQ(ShownGold(), 50);
}

TEST_F(FinishScreensTest, TheMultiplierOpensWhenThePopInIsOverAndItsSkipPaysTheBase) {
    Win(5, 0);
    // Four elements, 0.4 s each, 0.2 s apart: the pop-in is over 0.4 + 4 * 0.2 s after the show.
    Advance(1.15f);
    EXPECT_FALSE(Multiplier().gameObject.IsActiveInHierarchy());
    Advance(0.1f);
    EXPECT_TRUE(Multiplier().gameObject.IsActiveInHierarchy());
    Advance(2.2f);  // the skip shows two seconds after the widget opens
    ASSERT_TRUE(Multiplier().skipButton->gameObject.IsActiveInHierarchy());
    Tap(*Multiplier().skipButton);
    EXPECT_EQ(State(), GameState::Menu) << "at once";
    EXPECT_EQ(Gold(), 10 + 100);
}

TEST_F(FinishScreensTest, AClaimPaysTheBaseTimesTheSegmentUnderTheArrow) {
    Win(5, 0);
    Advance(2.5f);  // the 10 gold have landed and the arrow swings
    ASSERT_TRUE(Multiplier().IsSwinging());
    const float multiplier = Multiplier().Multiplier();
    Tap(*Multiplier().claimButton);
    EXPECT_EQ(Gold(), 10 + RewardMultiplier::MultipliedReward(multiplier, 100));
    EXPECT_GT(Gold(), 10 + 100) << "every authored segment multiplies the base up";
    Advance(1.4f);
    EXPECT_EQ(State(), GameState::FinishSuccess) << "the count-up is still running";
    Advance(0.15f);
    EXPECT_EQ(State(), GameState::Menu);
}

TEST_F(FinishScreensTest, WithoutTheMultiplierTheContinueButtonPopsInLastAndOnlyTenGoldArrive) {
    HudSettings hud;
    hud.finishSuccess.rewardPanelActive = false;
    Win(5, 0, hud);
    Transform& continueButton = successPanel->continueButton->transform;
    EXPECT_TRUE(continueButton.gameObject.IsActiveSelf());
    EXPECT_EQ(&PopIn(3), &continueButton);
    Advance(0.55f);
    EXPECT_GT(PopIn(2).LocalScale().x, 0.0f);
    EXPECT_EQ(continueButton.LocalScale(), Vec3(0)) << "it starts after the three before it";
    Advance(1.0f);
    EXPECT_NEAR(continueButton.LocalScale().x, 1.0f, 1e-4f);
    EXPECT_FALSE(Multiplier().gameObject.IsActiveInHierarchy());

    Advance(1.0f);
    Tap(*successPanel->continueButton);
    EXPECT_EQ(State(), GameState::Menu);
    Advance(3.0f);
    EXPECT_EQ(Gold(), 10);
}

TEST_F(FinishScreensTest, LeavingWithinHalfASecondStillPaysTheTenGold) {
    HudSettings hud;
    hud.finishSuccess.rewardPanelActive = false;
    Win(5, 3, hud);
    Advance(0.2f);
    Tap(*successPanel->continueButton);
    ASSERT_EQ(State(), GameState::Menu);
    EXPECT_FALSE(successPanel->IsShown());
    Advance(2.5f);
    EXPECT_EQ(Gold(), 13);
}

TEST_F(FinishScreensTest, TheNextWinPlaysEverythingAgain) {
    HudSettings hud;
    hud.finishSuccess.rewardPanelActive = false;
    Win(5, 0, hud);
    Advance(3.5f);
    EXPECT_FALSE(successPanel->confettiLeft->IsPlaying()) << "a burst of one second";
    EXPECT_EQ(PopIn(0).LocalScale(), Vec3(1));
    Tap(*successPanel->continueButton);
    PlayNext();
    WinAgain();
    EXPECT_TRUE(successPanel->confettiLeft->IsPlaying());
    EXPECT_TRUE(successPanel->confettiRight->IsPlaying());
    EXPECT_EQ(PopIn(0).LocalScale(), Vec3(0));
    Advance(3.0f);
    EXPECT_EQ(Gold(), 20);
}

TEST_F(FinishScreensTest, TheScreensNameTheLevelTheyAreAbout) {
    Win(8, 0);
    const Text* level =
        successPanel->transform.Find("Content/Title/Level")->gameObject.GetComponent<Text>();
    EXPECT_EQ(level->text, "Level 8") << "the saved level has moved on to 9 already";
    EXPECT_EQ(LevelSaveData::GetLevel(), 9);
}

TEST(FinishFailPanel, RetryBringsTheSameLevelBackWithOrWithoutThePassButton) {
    for (const bool skipButtonActive : {true, false}) {
        SCOPED_TRACE(skipButtonActive ? "with pass" : "without pass");
        FinishScreens game;
        HudSettings hud;
        hud.finishFail.skipButtonActive = skipButtonActive;
        game.Lose(6, hud);
        EXPECT_TRUE(game.failPanel->IsShown());
        EXPECT_EQ(game.failPanel->passButton->gameObject.IsActiveSelf(), skipButtonActive);
        const Ship* lostShip = game.puzzle.levelLoader->activeShip.Get();
        const int index = game.puzzle.levelController->LevelIndex();

        game.Tap(*game.failPanel->retryButton);
        EXPECT_EQ(game.State(), GameState::Menu);
        EXPECT_EQ(LevelSaveData::GetLevel(), 6);
        EXPECT_EQ(game.puzzle.levelController->LevelIndex(), index);
        EXPECT_NE(game.puzzle.levelLoader->activeShip.Get(), lostShip) << "built afresh";
        EXPECT_EQ(game.Grid().gridBlocks.size(), 3u);
    }
}

TEST_F(FinishScreensTest, PassSkipsOneLevelThenReturnsTwoFramesLater) {
    Lose(6);
    ASSERT_TRUE(failPanel->passButton->gameObject.IsActiveInHierarchy());
    Tap(*failPanel->passButton);
    EXPECT_EQ(LevelSaveData::GetLevel(), 7) << "raised before the menu comes";
    EXPECT_EQ(State(), GameState::FinishFail);
    Tap(*failPanel->passButton);  // a second tap before the menu must not skip another level
    Frame();
    EXPECT_EQ(State(), GameState::Menu);
    EXPECT_EQ(LevelSaveData::GetLevel(), 7);
}

}  // namespace
}  // namespace zorvik::test
