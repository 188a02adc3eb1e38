// The level-end screens as the player meets them: what the success screen plays, when its gold
// is paid and when it shows, and what its buttons and the multiplier pay; what retry and pass on
// the fail screen bring back.

#include "engine/store/store_frame_commit.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_theme.h"
#include "game/economy/reward_multiplier.h"
#include "tests/engine/store/child_process.h"
#include "tests/engine/store/temp_dir.h"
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
        CurrencyManager::CurrencyFlownViewportPosition.Subscribe(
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
        CurrencyManager::CurrencyFlownViewportPosition.UnsubscribeAll(this);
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

TEST_F(FinishScreensTest, AWinCelebratesAndShowsItsTenGoldArriveHalfASecondAfterTheScreenShows) {
    Win(5, 40);
    EXPECT_TRUE(successPanel->IsShown());
    EXPECT_TRUE(successPanel->confettiLeft->IsPlaying());
    EXPECT_TRUE(successPanel->confettiRight->IsPlaying());
    EXPECT_FALSE(successPanel->continueButton->gameObject.IsActiveSelf());
    EXPECT_EQ(Multiplier().goldEarned->text, "100") << "the base is filled in before the pop-in";
    EXPECT_EQ(PopIn(0).LocalScale(), Vec3(0)) << "the elements start from nothing";

    EXPECT_EQ(Gold(), 40 + 10 + 100) << "paid with the win: the ten and the multiplier's base";
    EXPECT_EQ(ShownGold(), 40) << "shown as the screen hands it over";
    Advance(0.49f);
    EXPECT_TRUE(earnedFrom.empty());
    Advance(0.05f);
    ASSERT_EQ(earnedFrom.size(), 1u);
    EXPECT_EQ(earnedFrom[0], Viewport(CurrencyType::Gold, Vec2(0.5f, 0.5f), 10, 10));
    EXPECT_EQ(ShownGold(), 40) << "the coins are still flying";
    Advance(1.85f);
    EXPECT_EQ(ShownGold(), 50);
    EXPECT_EQ(Gold(), 150) << "the flight paid nothing more";
}

// The level number and the level's gold reach the store in one frame, before the success screen
// even shows: a game ended by a kill right after that frame (here a child that exits without
// closing anything) keeps both. Only the multiplier's extra, not yet chosen, is not paid.
TEST(FinishScreensWinTest, AGameEndedInTheFrameAfterTheWinKeepsTheLevelAndItsGold) {
    testing::TempDir dir;
    const std::string path = dir.Path().string();
    testing::ChildReport report = testing::RunInChild([&](testing::ChildOutput& out) {
        FinishScreens game;
        Store::Open(path);
        game.scene.System<StoreFrameCommit>();
        game.Build(5, 40, {StageLayout({2, 1, 1}).Block(TileColor::Red, {0, 0, 0}, {1, 0, 0})});
        game.StartPlaying();
        game.Frame();
        game.TakeBlock({0, 0, 0});
        out.Set("stateWhenWon", int(game.State()));
        game.Frame();  // the frame ends and is committed: the process ends as a kill would end it
    });
    ASSERT_EQ(report["exit"], "0");
    EXPECT_EQ(report["stateWhenWon"], std::to_string(int(GameState::Gameplay)));
    Store::Open(path);
    EXPECT_EQ(LevelSaveData::GetLevel(), 6);
    EXPECT_EQ(PlayerPrefs::GetInt("GoldCurrency"),
              40 + FinishSuccessPanel::kRewardGold + RewardMultiplier::kBaseReward);
    Store::Close();
}

TEST_F(FinishScreensTest, TheMultiplierOpensWhenThePopInIsOverAndItsSkipShowsTheBasePaid) {
    Win(5, 0);
    // Four elements, 0.4 s each, 0.2 s apart: the pop-in is over 0.4 + 4 * 0.2 s after the show.
    Advance(1.15f);
    EXPECT_FALSE(Multiplier().gameObject.IsActiveInHierarchy());
    Advance(0.1f);
    EXPECT_TRUE(Multiplier().gameObject.IsActiveInHierarchy());
    Advance(2.2f);  // the skip shows two seconds after the widget opens
    ASSERT_TRUE(Multiplier().skipButton->gameObject.IsActiveInHierarchy());
    EXPECT_EQ(ShownGold(), 10) << "the ten have landed, the base waits for the player's choice";
    Tap(*Multiplier().skipButton);
    EXPECT_EQ(State(), GameState::Menu) << "at once";
    EXPECT_EQ(Gold(), 10 + 100);
    EXPECT_EQ(ShownGold(), 10 + 100);
}

TEST_F(FinishScreensTest, AClaimPaysTheBaseTimesTheSegmentUnderTheArrowAndFliesItFromTheCard) {
    Win(5, 0);
    Advance(2.5f);  // the 10 gold have landed and the arrow swings
    ASSERT_TRUE(Multiplier().IsSwinging());
    const float multiplier = Multiplier().Multiplier();
    const int reward = RewardMultiplier::MultipliedReward(multiplier, 100);
    earnedFrom.clear();
    Tap(*Multiplier().claimButton);
    EXPECT_EQ(Gold(), 10 + reward);
    EXPECT_GT(Gold(), 10 + 100) << "every authored segment multiplies the base up";
    EXPECT_EQ(ShownGold(), 10) << "the base and the extra fly in together";
    ASSERT_EQ(earnedFrom.size(), 1u);
    const auto [type, from, icons, amount] = earnedFrom[0];
    EXPECT_EQ(amount, reward);
    EXPECT_GE(icons, 10);
    // From the card's gold, not from the middle of the screen.
    const Rect card = Multiplier().goldEarned->rectTransform().WorldBounds();
    EXPECT_TRUE(card.Contains(from * Screen::Size())) << from.x << ", " << from.y;
    Advance(1.4f);
    EXPECT_TRUE(Multiplier().gameObject.IsActiveInHierarchy()) << "the card shows the count";
    EXPECT_EQ(Multiplier().goldEarned->text, std::to_string(reward));
    Advance(0.45f);
    EXPECT_EQ(ShownGold(), Gold()) << "the coins have landed";
    EXPECT_EQ(State(), GameState::FinishSuccess);
    Advance(0.5f);
    EXPECT_EQ(State(), GameState::Menu);
}

// The free badge sits on the claim button only until the first claim; afterwards the button
// shows the rewarded icon and nothing yellow and empty over it.
TEST_F(FinishScreensTest, AfterTheFirstClaimTheClaimButtonCarriesNoEmptyBadge) {
    auto yellowShown = [this] {
        int shown = 0;
        for (Image* image : Multiplier().claimButton->GetComponentsInChildren<Image>(false))
            shown += image->IsActiveAndEnabled() && image->color == ui::theme::kYellow;
        return shown;
    };
    Win(5, 0);
    Advance(2.5f);
    EXPECT_EQ(yellowShown(), 1) << "the free badge";
    EXPECT_TRUE(Multiplier().freeText->IsActiveAndEnabled());
    Tap(*Multiplier().claimButton);
    for (int i = 0; i < 600 && State() != GameState::Menu; ++i) Frame();
    PlayNext();
    WinAgain();
    Advance(2.5f);
    ASSERT_TRUE(Multiplier().IsSwinging());
    EXPECT_EQ(yellowShown(), 0) << "an empty badge is left on the button";
    EXPECT_TRUE(Multiplier().rewardedIcon->IsActiveAndEnabled());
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

TEST_F(FinishScreensTest, LeavingBeforeTheCoinsFlyKeepsAndShowsTheLevelsGold) {
    const bool multiplier[] = {false, true};
    for (const bool withMultiplier : multiplier) {
        SCOPED_TRACE(withMultiplier ? "with the multiplier" : "without the multiplier");
        FinishScreens game;
        HudSettings hud;
        hud.finishSuccess.rewardPanelActive = withMultiplier;
        game.Win(5, 3, hud);
        game.Advance(0.2f);
        // Without the multiplier by its continue button; with it, as the back key leaves.
        if (withMultiplier)
            game.Manager().ReturnMenu();
        else
            game.Tap(*game.successPanel->continueButton);
        ASSERT_EQ(game.State(), GameState::Menu);
        const int gold = 3 + 10 + (withMultiplier ? 100 : 0);
        EXPECT_EQ(game.Gold(), gold);
        EXPECT_EQ(game.ShownGold(), gold) << "nothing is held back once the screen has gone";
        game.Advance(2.5f);
        EXPECT_EQ(game.Gold(), gold);
        EXPECT_EQ(game.ShownGold(), gold);
    }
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

namespace zorvik::test {
namespace {

// A daily puzzle lost through the restart button, over a saved level 6 whose layout is one red
// block: the fail screen's two ways on from there.
class LostOneOff : public FinishScreens {
public:
    explicit LostOneOff(bool skipButtonActive) {
        HudSettings hud;
        hud.finishFail.skipButtonActive = skipButtonActive;
        Build(6, 0, {StageLayout({2, 1, 1}).Block(TileColor::Red, {0, 0, 0}, {1, 0, 0})}, hud);
        Manager().OpenMenu();
        puzzle.levelController->PlayOneOff(
            {{oneOff}}, [this] { ++won; }, "Daily Puzzle");
        Manager().CheckConnectionAndStartGameplay();
        Frame();
        TakeBlock({0, 0, 0});
        Advance(0.5f);
        Tap(*gameplayPanel->restartButton);
        Advance(0.3f);
        EXPECT_EQ(State(), GameState::FinishFail);
    }
    const Text& PassWords() const {
        return *failPanel->passButton->GetComponentInChildren<Text>(true);
    }

    GridLevelDataPtr oneOff = ThreeFreeBlocks();
    int won = 0;
};

TEST(FinishFailPanel, ADailyPuzzleLostIsPlayedAgainAtOnceAndPaysOnlyItsWin) {
    for (const bool skipButtonActive : {true, false}) {
        SCOPED_TRACE(skipButtonActive ? "with pass" : "without pass");
        LostOneOff game(skipButtonActive);
        const Ship* lostShip = game.puzzle.levelLoader->activeShip.Get();
        game.Tap(*game.failPanel->retryButton);
        EXPECT_EQ(game.State(), GameState::Gameplay) << "no trip through the menu";
        GridLevelController& levels = *game.puzzle.levelController;
        EXPECT_TRUE(levels.IsPlayingOneOff());
        EXPECT_EQ(levels.activeStageData, game.oneOff) << "the same puzzle, not the saved level";
        EXPECT_EQ(levels.TitleShown(), "Daily Puzzle");
        EXPECT_NE(game.puzzle.levelLoader->activeShip.Get(), lostShip);
        EXPECT_EQ(game.Grid().gridBlocks.size(), 3u) << "from the start, the taken block back";
        EXPECT_EQ(game.won, 0);

        game.Advance(4.5f);  // the new ship sails in
        for (const Int3 cell : {Int3{0, 0, 0}, Int3{2, 0, 0}, Int3{4, 0, 0}}) {
            game.TakeBlock(cell);
            game.Advance(0.5f);
        }
        game.Advance(1.0f);
        EXPECT_EQ(game.State(), GameState::FinishSuccess);
        EXPECT_EQ(game.won, 1) << "the retry's win pays, once";
        EXPECT_EQ(LevelSaveData::GetLevel(), 6);
    }
}

TEST(FinishFailPanel, ADailyPuzzleLostOffersTheMenuInPlaceOfASkipAndLeavesTheSavedLevel) {
    for (const bool skipButtonActive : {true, false}) {
        SCOPED_TRACE(skipButtonActive ? "with pass" : "without pass");
        LostOneOff game(skipButtonActive);
        Button& pass = *game.failPanel->passButton;
        ASSERT_TRUE(pass.gameObject.IsActiveInHierarchy()) << "the one way out of the puzzle";
        EXPECT_EQ(game.PassWords().text, "Back to Menu");

        game.Tap(pass);
        game.Tap(pass);  // a second tap before the menu shows must not skip the saved level
        game.Advance(0.1f);
        EXPECT_EQ(game.State(), GameState::Menu);
        GridLevelController& levels = *game.puzzle.levelController;
        EXPECT_EQ(LevelSaveData::GetLevel(), 6);
        EXPECT_FALSE(levels.IsPlayingOneOff());
        EXPECT_EQ(levels.activeStageData->gridBlocks[0]->tileColor, TileColor::Red);
        EXPECT_TRUE(levels.TitleShown().empty());
        EXPECT_EQ(game.won, 0);

        // The saved level lost next: the pass is the build's skip again.
        game.PlayNext();
        game.Tap(*game.gameplayPanel->restartButton);
        game.Advance(0.3f);
        ASSERT_EQ(game.State(), GameState::FinishFail);
        EXPECT_EQ(pass.gameObject.IsActiveSelf(), skipButtonActive);
        EXPECT_EQ(game.PassWords().text, "Skip Level");
    }
}

}  // namespace
}  // namespace zorvik::test
