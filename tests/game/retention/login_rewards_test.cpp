// Login rewards with a set clock: days claimed in order with the wait between, the card states,
// the all-claimed end, and clocks or saves that went wrong.

#include <gtest/gtest.h>

#include "engine/services/haptics_service.h"
#include "engine/services/localization.h"
#include "engine/store/player_prefs.h"
#include "engine/ui/ui_factory.h"
#include "game/core/event_manager.h"
#include "game/core/player_pref_keys.h"
#include "game/retention/login_rewards_controller.h"
#include "game/retention/retention_popups.h"
#include "tests/game/retention/retention_fixture.h"

namespace zorvik {
namespace {

using CurrencyType = CurrencySaveController::CurrencyType;
using RewardType = LoginReward::RewardType;

// Plays through a row of login cards and checks what a claim pays, what the popup shows and which
// notices it asks for. Week gives the four cards, Build makes the popup, Claim presses its button
// and Cards sums up the row in one string. The next day and the last claim date live in the player
// prefs, so a test sets them before Build to begin in the middle of the row. Requests for notices
// arrive through a static event and are collected as hours, minutes and seconds.
LoginRewardsData Week() {
    LoginRewardsData data;
    data.loginRewards = {{RewardType::Gold, "", 50},
                         {RewardType::Gold, "", 100},
                         {RewardType::Gem, "", 5},
                         {RewardType::AdSkip, "", 10}};
    return data;
}

class LoginRewardsTest : public testing::RetentionTest {
protected:
    // Listens before any popup exists, because the first request goes out as soon as the popup
    // starts.
    void SetUp() override {
        RetentionTest::SetUp();
        EventManager::LoginRewardWhen.Subscribe(this, &requests,
                                                [this](Vec3 when) { requests.push_back(when); });
    }
    // The event is static, so a handler left behind would later write to the requests of a fixture
    // that is gone. It goes before the base class takes down the rest.
    void TearDown() override {
        EventManager::LoginRewardWhen.Unsubscribe(this, &requests);
        RetentionTest::TearDown();
    }

    // Can be called again in one test. The first call starts the scene after building, while later
    // calls find it running and have to hold the hooks back, or the popup would wake before its
    // data is set.
    LoginRewardsController& Build(const LoginRewardsData& data = Week()) {
        if (scene.IsStarted()) {
            // Built as one piece, as a scene or a template is, so it wakes with its values.
            Scene::HookBatch batch(scene);
            // The batch ends when this returns, and by then the popup is complete.
            return BuildPopup(data);
        }
        BuildPopup(data);
        scene.Start();
        return *controller;
    }
    // Replaces button and controller, so after a second call both refer to the new popup.
    LoginRewardsController& BuildPopup(const LoginRewardsData& data) {
        Canvas& canvas = ui::CreateCanvas(scene);
        RectTransform& column = ui::CreatePanel(canvas.transform, "Column");
        button = std::make_unique<retention::MenuButton>(
            retention::BuildMenuButton(column, "LoginRewardsButton", "calendar", Rgba::White()));
        controller = &retention::BuildLoginRewardsPopup(canvas.transform, data, menu, *button);
        return *controller;
    }
    std::string ButtonText() { return button->label.text; }
    // Looks at the object's own switch and not at its parents, so it answers the same while the
    // popup is closed.
    bool Shown(Component* widget) { return widget->gameObject.IsActiveSelf(); }
    // Claims through the popup, as a player does.
    void Claim() { controller->claimButton->onClick.Raise(); }
    // Glowing, claimed: one letter per card ("g" next, "c" claimed, "." neither).
    std::string Cards() {
        // Claimed wins over glowing, so a card showing both would read "c". The letters follow the
        // order of the days.
        std::string cards;
        for (const auto& item : controller->RewardItems()) {
            const bool glow = item->nextRewardGlow->gameObject.IsActiveSelf();
            const bool claimed = item->claimedIconImage->gameObject.IsActiveSelf();
            cards += claimed ? 'c' : glow ? 'g' : '.';
        }
        return cards;
    }

    std::unique_ptr<retention::MenuButton> button;
    LoginRewardsController* controller = nullptr;
    std::vector<Vec3> requests;
};

TEST_F(LoginRewardsTest, DaysAreClaimedInOrderEachAfterTheWait) {
    Build();
    Tick();
    EXPECT_TRUE(controller->IsRewardClaimable()) << "day 1 is ready at once on a fresh install";
    EXPECT_EQ(ButtonText(), "Ready");
    EXPECT_EQ(Cards(), "g...");
    EXPECT_TRUE(Shown(controller->claimButton.Get()));
    EXPECT_FALSE(Shown(controller->timeRemainingRect.Get()));

    Claim();
    EXPECT_EQ(log->payouts.back(), (testing::Payout{CurrencyType::Gold, 16, 50}));
    // The stored day is the zero-based index of the next card, and so equals the number of cards
    // claimed.
    EXPECT_EQ(PlayerPrefKeys::GetLoginRewardsDay(), 1);
    EXPECT_EQ(Cards(), "cg..");
    EXPECT_FALSE(controller->IsRewardClaimable());
    EXPECT_EQ(ButtonText(), "20h 0m");
    EXPECT_EQ(controller->timeRemainingText->text, "20h 0m");
    EXPECT_FALSE(Shown(controller->claimButton.Get()));
    EXPECT_TRUE(Shown(controller->timeRemainingRect.Get()));
    // Pressed while hidden, so the wait itself has to refuse the claim.
    Claim();
    EXPECT_EQ(log->payouts.size(), 1u) << "nothing more before the wait is over";

    // 20:00:00 less 19:00:01 leaves 59m 59s. The next step uses up exactly that, and the one after
    // it goes past the wait.
    After(TimeSpan::FromHours(19) + TimeSpan::Make(0, 0, 1));
    EXPECT_EQ(ButtonText(), "59m 59s");
    After(TimeSpan::Make(0, 59, 59));
    EXPECT_EQ(ButtonText(), "0m 0s") << "exactly the wait is not past it";
    After(TimeSpan::FromSeconds(1));
    EXPECT_EQ(ButtonText(), "Ready");
    Claim();
    ASSERT_EQ(log->payouts.size(), 2u);
    EXPECT_EQ(log->payouts.back().amount, 100);

    // Missing days changes nothing: the next card is still the next one.
    After(TimeSpan::FromDays(9));
    // Nine days allow one claim like any other pause: the third card is paid, and the day goes to
    // 3 without skipping ahead.
    Claim();
    EXPECT_EQ(log->payouts.back(), (testing::Payout{CurrencyType::Gem, 5, 5}));
    EXPECT_EQ(PlayerPrefKeys::GetLoginRewardsDay(), 3);
}

TEST_F(LoginRewardsTest, TheLastClaimLeavesEveryCardClaimedForGood) {
    // Three cards are claimed and the fourth, at index 3, is next. The last claim lies 21 hours
    // back, past the wait of 20, so the first tick makes it ready.
    PlayerPrefKeys::SetLoginRewardsDay(3);
    PlayerPrefKeys::SetLastLoginRewardClaimDate(kStart - TimeSpan::FromHours(21));
    Build();
    Tick();
    EXPECT_EQ(Cards(), "cccg");
    Claim();
    ASSERT_EQ(log->payouts.size(), 1u);
    // The game shows no adverts: the advert-free card pays its amount in gems.
    EXPECT_EQ(log->payouts.back(), (testing::Payout{CurrencyType::Gem, 5, 10}));
    EXPECT_TRUE(controller->IsAllClaimed());
    EXPECT_EQ(ButtonText(), "");
    EXPECT_TRUE(Shown(controller->allRewardsClaimedText.Get()));
    EXPECT_FALSE(Shown(controller->claimButton.Get()));
    EXPECT_FALSE(Shown(controller->timeRemainingRect.Get()));
    // Thirty days later nothing becomes ready, so the row does not begin again.
    After(TimeSpan::FromDays(30));
    Claim();
    EXPECT_EQ(log->payouts.size(), 1u);
    EXPECT_EQ(ButtonText(), "");
    EXPECT_EQ(Cards(), "cccc");
}

TEST_F(LoginRewardsTest, AClaimIsFeltUnlessVibrationIsOff) {
    Build();
    Tick();
    HapticsService::Clear();
    Claim();
    EXPECT_EQ(HapticsService::Count(HapticType::Success), 1);
    // Back at day 0 the first card is ready at once, although a claim was made at this same clock
    // time: the wait applies from the second card on.
    PlayerPrefKeys::SetLoginRewardsDay(0);
    PlayerPrefs::SetInt("IsVibrationEnabled", 0);
    Tick();
    HapticsService::Clear();
    Claim();
    // Proves that the second claim was paid, so the silence below comes from the setting and not
    // from a refused claim.
    EXPECT_EQ(log->payouts.size(), 2u);
    EXPECT_EQ(HapticsService::TotalCount(), 0);
}

// The notice is set for 24 hours, longer than the 20 hours after which the next card is ready.
TEST_F(LoginRewardsTest, AClaimAsksForTheNextNoticeADayLater) {
    Build();
    ASSERT_EQ(requests.size(), 1u) << "asked once when it starts";
    EXPECT_EQ(requests[0], Vec3(24, 0, 0));
    requests.clear();
    Tick();
    Claim();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], Vec3(24, 0, 0));
}

// The request is the time left until 24 hours after the last claim: 24:00:00 less 1:30:15 is
// 22:29:45. With a claim 25:30:15 ago, the result is 1:30:15 in the past, and each part carries
// the minus sign.
TEST_F(LoginRewardsTest, TheNoticeAtStartCountsFromTheLastClaimEvenWhenItIsPast) {
    PlayerPrefKeys::SetLoginRewardsDay(1);
    PlayerPrefKeys::SetLastLoginRewardClaimDate(kStart - TimeSpan::Make(1, 30, 15));
    Build();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], Vec3(22, 29, 45));
    requests.clear();
    PlayerPrefKeys::SetLastLoginRewardClaimDate(kStart - TimeSpan::Make(25, 30, 15));
    // The old popup goes first, leaving the new one to make the single request. The scene is
    // already running, so Build takes its batched path here.
    scene.DestroyImmediate(controller->gameObject);
    Build();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], Vec3(-1, -30, -15)) << "already past: handed on as it is";
}

TEST_F(LoginRewardsTest, NoNoticeIsAskedForWhenNoCardIsLeft) {
    // Four cards have the indices 0 to 3, so 4 means that all are claimed.
    PlayerPrefKeys::SetLoginRewardsDay(4);
    Build();
    EXPECT_TRUE(requests.empty());
}

TEST_F(LoginRewardsTest, ClocksMovedOrSavesSpoiltNeverPayTwiceOrIndexPastTheCards) {
    Build();
    Tick();
    Claim();
    // The claim now lies three hours ahead, which makes the wait 20 + 3 hours.
    After(-TimeSpan::FromHours(3));
    EXPECT_EQ(ButtonText(), "23h 0m") << "a clock set back makes the wait longer";
    Claim();
    EXPECT_EQ(log->payouts.size(), 1u);
    // Set against the three hours taken back, this is 20 hours and one second after the claim.
    After(TimeSpan::FromHours(23) + TimeSpan::FromSeconds(1));
    EXPECT_EQ(ButtonText(), "Ready") << "set forward past the wait: ready at the next tick";

    // A claim date nobody can read starts the wait afresh rather than paying.
    PlayerPrefs::SetString("LastLoginRewardClaimDate", "31/31/2025 99:99:99");
    Tick();
    EXPECT_EQ(ButtonText(), "20h 0m");

    // A day index out of the list is held to it.
    for (int day : {-7, 99}) {
        PlayerPrefKeys::SetLoginRewardsDay(day);
        // Two days are past any wait, so the day index alone decides what happens.
        Clock::Advance(TimeSpan::FromDays(2));
        Tick();
        Claim();
        // 4 is allowed as the state after the last card, though it is not the index of a card.
        EXPECT_LE(controller->NextDay(), 4);
        EXPECT_GE(controller->NextDay(), 0);
    }
}

// Breaks one field at a time, and the error has to name the path to it, including the index of the
// card.
TEST(LoginRewardsDataTest, ABadFileSaysWhereAndIsRefused) {
    const nlohmann::json good{{"hoursBetweenLoginRewards", 20},
                              {"loginRewards", {{{"rewardType", "Gold"}, {"rewardAmount", 50}}}}};
    testing::ExpectEachRefused(
        good,
        {
            {[](auto& j) { j["loginRewards"] = nlohmann::json::array(); }, "loginRewards"},
            {[](auto& j) { j["loginRewards"][0]["rewardType"] = "Hat"; },
             "loginRewards[0].rewardType"},
            {[](auto& j) { j["loginRewards"][0]["rewardAmount"] = 0; },
             "loginRewards[0].rewardAmount"},
            {[](auto& j) { j["hoursBetweenLoginRewards"] = "soon"; }, "hoursBetweenLoginRewards"},
        },
        &LoginRewardsData::Read);
}

}  // namespace
}  // namespace zorvik
