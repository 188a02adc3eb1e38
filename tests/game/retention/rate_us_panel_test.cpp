// The rating prompt: when it comes up (the second won level, once per install), what the stars
// do, the back button's lock during the hand-over, and the review layer of this desktop.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/services/review.h"
#include "engine/store/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "game/core/event_manager.h"
#include "game/core/level_save_data.h"
#include "game/retention/rate_us_handler.h"
#include "game/retention/rate_us_panel.h"
#include "game/retention/retention_popups.h"
#include "tests/game/retention/retention_fixture.h"

namespace zorvik {
namespace {

// Drives the rating panel and its handler in a small scene by raising the events and button clicks
// of the game, then checks what is visible and what reached Review. Build comes before Shown or
// Frames, since it stores the panel and starts the scene they use. The store, Review's records and
// the time scale live outside the scene, so the set-up renews them for each test. Frames moves
// scene time by hand, so waits can be checked to the frame.
class RateUsPanelTest : public testing::RetentionTest {
protected:
    void SetUp() override {
        RetentionTest::SetUp();
        Review::Reset();
        Time::SetTimeScale(1);
    }
    void TearDown() override {
        // The time scale outlives the scene and one test sets it to 0. Restoring it here also
        // covers a test that stops early at a failed ASSERT.
        Time::SetTimeScale(1);
        RetentionTest::TearDown();
    }
    RateUsPanel& Build(RatingSettings settings = {}) {
        Canvas& canvas = ui::CreateCanvas(scene);
        panel = &retention::BuildRateUsPanel(canvas.transform, settings);
        handler = scene.FindObjectOfType<RateUsHandler>();
        scene.Start();
        scene.Step(0.02f);  // its first frame: it listens, then closes
        return *panel;
    }
    // A level ends as the gameplay controller ends it: the saved level first, then the event;
    // the screens then go back to the menu.
    void Finish(bool won) {
        if (won) LevelSaveData::IncreaseLevel();
        EventManager::OnGameplayFinished(won);
        const GameState end = won ? GameState::FinishSuccess : GameState::FinishFail;
        EventManager::OnGameStateChanged(GameState::Gameplay, end);
        EventManager::OnGameStateChanged(end, GameState::Menu);
    }
    bool Shown() const { return panel->IsShown() && panel->gameObject.IsActiveSelf(); }
    void Frames(int n, float delta = 0.02f) {
        for (int i = 0; i < n; ++i) scene.Step(delta);
    }

    RateUsPanel* panel = nullptr;
    RateUsHandler* handler = nullptr;
};

TEST_F(RateUsPanelTest, ItComesUpAfterTheSecondWonLevelAndNeverAgain) {
    Build();
    EXPECT_FALSE(panel->gameObject.IsActiveSelf());
    Finish(true);  // saved level 2
    EXPECT_FALSE(Shown());
    Finish(true);  // saved level 3
    ASSERT_TRUE(Shown());
    // The key is already 1 while the prompt is still open, so a player who leaves without rating
    // is not asked again.
    EXPECT_EQ(PlayerPrefs::GetInt("IsReviewChecked"), 1);
    EXPECT_FALSE(RateUsPanel::IsReview());
    panel->backButton->onClick.Raise();
    EXPECT_FALSE(Shown());
    Finish(true);
    Finish(true);
    EXPECT_FALSE(Shown());

    // Nor after a restart, with the key stored.
    Scene relaunch;
    // The first scene is still alive, and the static events reach both panels. Only the new one is
    // checked, and it has nothing but the stored key to know by.
    Canvas& canvas = ui::CreateCanvas(relaunch);
    RateUsPanel& again = retention::BuildRateUsPanel(canvas.transform, {});
    relaunch.Start();
    relaunch.Step(0.02f);
    Finish(true);
    EXPECT_FALSE(again.IsShown());
}

TEST_F(RateUsPanelTest, ALostLevelMakesItPendingButOnlyAWinBringsItUp) {
    // The saved level is 3 from the start, because a loss does not raise it and could not reach
    // that level itself.
    LevelSaveData::SetLevel(3);
    Build();
    Finish(false);
    EXPECT_TRUE(RateUsPanel::IsReview()) << "pending";
    EXPECT_FALSE(Shown()) << "a loss returns from the fail screen";
    EventManager::OnGameStateChanged(GameState::Menu, GameState::Gameplay);
    // This return from a success screen comes without a new OnGameplayFinished, so only the flag
    // left pending by the loss can bring the panel up.
    EventManager::OnGameStateChanged(GameState::FinishSuccess, GameState::Menu);
    EXPECT_TRUE(Shown());
}

TEST_F(RateUsPanelTest, StarsLightUpToTheChosenOneAndFewerThanFourOnlyThankThePlayer) {
    Build();
    // One win short of the prompt: Finish raises the saved level from 2 to 3 before it sends the
    // event.
    LevelSaveData::SetLevel(2);
    Finish(true);
    ASSERT_TRUE(Shown());
    EXPECT_FALSE(panel->rateButton->interactable) << "nothing to send before a star";
    EXPECT_TRUE(panel->tapOnStarsText->gameObject.IsActiveSelf());
    EXPECT_FALSE(panel->thankYouText->gameObject.IsActiveSelf());
    // The buttons count from 0 and the rating from 1, so index 2 gives a rating of 3.
    panel->starButtons[2]->onClick.Raise();
    EXPECT_EQ(panel->CurrentStarRating(), 3);
    EXPECT_TRUE(panel->rateButton->interactable);
    std::string lit;
    for (const auto& star : panel->starButtons)
        lit += star->GetComponent<Image>()->sprite == panel->lightStarSprite ? '*' : '.';
    EXPECT_EQ(lit, "***..");

    panel->rateButton->onClick.Raise();
    EXPECT_TRUE(panel->thankYouText->gameObject.IsActiveSelf());
    EXPECT_FALSE(panel->rateButton->gameObject.IsActiveSelf());
    EXPECT_FALSE(panel->starButtons[0]->gameObject.IsActiveSelf());
    EXPECT_TRUE(panel->backButton->interactable) << "usable at once";
    // Ten frames give a late request time to show itself, so the zero below covers more than the
    // click.
    Frames(10);
    EXPECT_EQ(handler->ReviewsStarted(), 0);
    EXPECT_TRUE(Review::Launches().empty());
}

TEST_F(RateUsPanelTest, FourOrFiveStarsLockTheBackButtonForFourRealSecondsAndOpenTheReview) {
    Build();
    LevelSaveData::SetLevel(2);
    Finish(true);
    // Kept before the click, because the label is replaced while the button is locked and must
    // come back unchanged.
    const std::string back = panel->backButtonText->text;
    panel->starButtons[4]->onClick.Raise();
    LogCapture capture;
    panel->rateButton->onClick.Raise();
    EXPECT_EQ(panel->backButtonText->text, "Loading...");
    EXPECT_FALSE(panel->backButton->interactable);
    // The start is counted within the click itself; the launch is only looked for after some
    // frames have passed.
    EXPECT_EQ(handler->ReviewsStarted(), 1);

    Time::SetTimeScale(0);  // a paused game does not keep it locked
    Frames(199);            // 3.98 s
    EXPECT_FALSE(panel->backButton->interactable);
    ASSERT_EQ(Review::Launches().size(), 1u) << "requested, then launched";
    EXPECT_TRUE(capture.Contains("no review dialog exists")) << "and this desktop says so";
    // Two more frames make 201 × 0.02 = 4.02 s, so the lock is checked just before and just after
    // four seconds.
    Frames(2);
    EXPECT_TRUE(panel->backButton->interactable);
    EXPECT_EQ(panel->backButtonText->text, back);
}

TEST_F(RateUsPanelTest, AFailedRequestEndsQuietly) {
    Build();
    // Set before the event is raised, since that event is what leads to the request.
    Review::FailNextRequest(-1);
    // Raised directly, without stars or a click, so only the handler's part is tested: one review
    // started, none launched.
    RateUsPanel::OnStartReview.Raise();
    Frames(5);
    EXPECT_EQ(handler->ReviewsStarted(), 1);
    EXPECT_EQ(handler->ReviewsLaunched(), 0);
    EXPECT_TRUE(Review::Launches().empty());
}

TEST_F(RateUsPanelTest, WithoutTheStarPanelThePromptGoesStraightToTheReview) {
    RatingSettings settings;
    settings.isActive = false;
    Build(settings);
    LevelSaveData::SetLevel(2);
    Finish(true);
    EXPECT_FALSE(Shown());
    // The same win that would show the stars starts one review here, with no click at all.
    EXPECT_EQ(handler->ReviewsStarted(), 1);
}

}  // namespace
}  // namespace zorvik
