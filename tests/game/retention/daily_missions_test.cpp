// Daily missions with a set clock: the reset period, what counts as progress, every unit of it
// kept, claims paid once, and clocks moved or broken.

#include <gtest/gtest.h>

#include "engine/store/player_prefs.h"
#include "engine/ui/ui_factory.h"
#include "game/core/event_manager.h"
#include "game/core/player_pref_keys.h"
#include "game/economy/currency_controller.h"
#include "game/retention/daily_missions_controller.h"
#include "game/retention/retention_popups.h"
#include "tests/game/retention/retention_fixture.h"

namespace zorvik {
namespace {

using CurrencyType = CurrencySaveController::CurrencyType;
using Type = DailyMission::MissionType;
using RewardType = DailyMission::MissionReward::RewardType;

// Runs the daily missions popup from events and clock moves, then reads the result from its rows,
// its menu button and the payout log. Mission and Shipped make the data, and Build turns it into a
// popup with gold and gem counters beside it before starting the scene. Saved state that a test
// wants found at launch has to be written before Build. After that, events such as a won level or
// earned gold add progress, while ticks bring resets and redraw the countdown. The data test at
// the end needs no scene and feeds damaged JSON to the reader.
DailyMission Mission(Type type, int amount, int reward, RewardType rewardType = RewardType::Gold) {
    DailyMission mission;
    mission.missionType = type;
    mission.title = type == Type::CompleteLevels ? "Complete Levels" : "Earn Gold";
    mission.preDescription = type == Type::CompleteLevels ? "Complete" : "Earn";
    mission.postDescription = type == Type::CompleteLevels ? "levels" : "gold";
    mission.amount = amount;
    mission.reward = {reward, rewardType, rewardType == RewardType::Gold ? "coin" : "gem"};
    return mission;
}

// Two level missions with different targets let one win move two rows with separate state, since
// state is shared by type and target. The reset period is not set here, so the 20 hours the tests
// expect come from the defaults of DailyMissionsData.
DailyMissionsData Shipped() {
    DailyMissionsData data;
    data.mainReward = {30, RewardType::Gem, "gem"};
    data.missions = {Mission(Type::CompleteLevels, 3, 100),
                     Mission(Type::EarnGold, 250, 10, RewardType::Gem),
                     Mission(Type::CompleteLevels, 8, 300)};
    return data;
}

// The scene owns what controller and gold point to. Both pointers and the button stay null until
// Build has run, so the helpers below may be called only after it.
class DailyMissionsTest : public testing::RetentionTest {
protected:
    DailyMissionsController& Build(const DailyMissionsData& data = Shipped()) {
        Canvas& canvas = ui::CreateCanvas(scene);
        RectTransform& column = ui::CreatePanel(canvas.transform, "Column");
        button = std::make_unique<retention::MenuButton>(
            retention::BuildMenuButton(column, "DailyMissionsButton", "missions", Rgba::White()));
        // The popup is handed the menu button, which is how the countdown also reaches a label
        // outside the popup.
        controller = &retention::BuildDailyMissionsPopup(canvas.transform, data, menu, *button);
        // The counters that store what is earned, as the currency bar's do.
        gold = &scene.CreateGameObject("GoldCounter").AddComponent<CurrencyController>();
        CurrencyController& gems =
            scene.CreateGameObject("GemCounter").AddComponent<CurrencyController>();
        // The first counter is left at its default currency, which the tests use as gold. This one
        // has to be switched to gems before the scene starts, or gems would have no counter of
        // their own.
        gems.currencyType = CurrencyType::Gem;
        // Started last, so the popup and both counters are in place before any of them begins to
        // listen or draw.
        scene.Start();
        return *controller;
    }
    // Rows stand in the order of data.missions, so i is the index of the mission in the data the
    // test passed to Build.
    DailyMissionItem& Row(int i) { return *controller->missionItems[std::size_t(i)]; }
    // The fraction from 0 to 1, as opposed to progressUnits, which counts whole levels or gold.
    float Fraction(int i) { return Row(i).Mission()->completionPercent(); }
    std::string ButtonText() { return button->label.text; }
    // Goes through the global event, with true for a win, so the controller's own subscription is
    // tested along with the count.
    void WinLevel() { EventManager::OnGameplayFinished(true); }

    std::unique_ptr<retention::MenuButton> button;
    DailyMissionsController* controller = nullptr;
    CurrencyController* gold = nullptr;
};

// The edge of the period is approached in steps: the waits before the last one add up to exactly
// 20 hours, and a single second more must bring the reset.
TEST_F(DailyMissionsTest, AFreshInstallWaitsTheWholePeriodAndResetsAfter20HoursNotBefore) {
    Build();
    EXPECT_FALSE(controller->gameObject.IsActiveSelf()) << "the popup starts closed";
    Tick();
    EXPECT_EQ(ButtonText(), "20h 0m");
    EXPECT_EQ(controller->timeRemainingText->text, "20h 0m");
    WinLevel();
    // Progress has to be above zero here, or the zero after the reset would prove nothing.
    ASSERT_FLOAT_EQ(Fraction(0), 1.0f / 3);

    int resets = 0;
    auto count = [&resets] { ++resets; };
    // The owner and the address of resets together identify this handler, and Unsubscribe needs
    // the same pair.
    DailyMissionsController::OnDailyMissionsReset.Subscribe(this, &resets, count);
    // 20h less 19h 5m leaves 55m 0s, which is also the first reading here below the one-hour
    // change of format.
    After(TimeSpan::FromHours(19) + TimeSpan::Make(0, 5, 0));
    EXPECT_EQ(ButtonText(), "55m 0s") << "under an hour left reads in minutes and seconds";
    After(TimeSpan::Make(0, 54, 53));
    EXPECT_EQ(ButtonText(), "0m 7s");
    // 19:05:00, 0:54:53 and 0:00:07 make 20:00:00 to the second, so the period must be exceeded,
    // not just reached.
    After(TimeSpan::FromSeconds(7));
    EXPECT_EQ(resets, 0) << "exactly 20 hours is not yet past the period";
    EXPECT_FLOAT_EQ(Fraction(0), 1.0f / 3);

    After(TimeSpan::FromSeconds(1));
    EXPECT_EQ(resets, 1);
    EXPECT_FLOAT_EQ(Fraction(0), 0);
    // The reset came a second late. Had the next period been counted from the due time, this would
    // read 19h 59m.
    EXPECT_EQ(ButtonText(), "20h 0m") << "the next period runs from the reset";
    EXPECT_EQ(PlayerPrefKeys::GetLastDailyMissionsResetDate(), Clock::Now());
    // The event is static and outlives the test, while the handler writes to a local variable, so
    // it must be removed before the function returns.
    DailyMissionsController::OnDailyMissionsReset.Unsubscribe(this, &resets);
}

// Five days hold six periods of 20 hours, yet the wait starts again from the moment of the late
// tick. An hour later 19 hours are left, with no backlog of resets to work through.
TEST_F(DailyMissionsTest, MissedPeriodsDoNotAddUp) {
    Build();
    Tick();
    After(TimeSpan::FromDays(5));
    EXPECT_EQ(ButtonText(), "20h 0m");
    After(TimeSpan::FromHours(1));
    EXPECT_EQ(ButtonText(), "19h 0m");
}

TEST_F(DailyMissionsTest, WonLevelsAndStoredGoldGainsCountButNotLossesGemsOrSpending) {
    Build();
    // The two numbers are running totals, so the order of the steps matters: gold goes 10,
    // 10+15=25, 25+20=45, 45+5=50, and then 50+300=350 is held at the target of 250.
    const struct {
        const char* what;
        std::function<void()> happen;
        int levels;  // units on the 3-level mission afterwards
        int gold;    // units on the 250-gold mission afterwards
    } steps[] = {
        {"a won level", [this] { WinLevel(); }, 1, 0},
        {"a lost level", [] { EventManager::OnGameplayFinished(false); }, 1, 0},
        {"the level's gold", [this] { gold->AddCurrencyShownLater(10); }, 1, 10},
        {"a reward's burst of gold",
         [] { CurrencyManager::OnCurrencyEarned(CurrencyType::Gold, Vec2(0.5f, 0.5f), 5, 15); }, 1,
         25},
        {"gold from the world",
         [] { CurrencyManager::OnCurrencyEarned(CurrencyType::Gold, Vec3(1, 2, 3), 5, 20); }, 1,
         45},
        {"gold without icons", [] { CurrencyManager::OnCurrencyEarned(CurrencyType::Gold, 5); }, 1,
         50},
        {"the multiplier's extra", [this] { gold->AddCurrencyNoAnim(300); }, 1, 250},
        {"gems",
         [] { CurrencyManager::OnCurrencyEarned(CurrencyType::Gem, Vec2(0.5f, 0.5f), 5, 9); }, 1,
         250},
        {"spent gold", [] { CurrencyManager::OnCurrencySpent(CurrencyType::Gold, 50); }, 1, 250},
    };
    for (const auto& step : steps) {
        step.happen();
        EXPECT_EQ(Row(0).Mission()->progressUnits(), step.levels) << step.what;
        EXPECT_EQ(Row(1).Mission()->progressUnits(), step.gold) << step.what;
    }
    EXPECT_EQ(Row(2).Mission()->progressUnits(), 1) << "every mission of the type counts";
    EXPECT_TRUE(Row(1).Mission()->isComplete()) << "progress past the target stops at the target";
    EXPECT_FLOAT_EQ(Fraction(1), 1);
}

// Without this rule one claim would push the next mission forward: the 120 gold paid by the first
// row would put the second at 120 of 500.
TEST_F(DailyMissionsTest, AMissionsOwnGoldRewardIsNotEarnedGoldForTheMissions) {
    DailyMissionsData data;
    data.missions = {Mission(Type::CompleteLevels, 1, 120), Mission(Type::EarnGold, 500, 10)};
    Build(data);
    WinLevel();
    Row(0).claimButton->onClick.Raise();
    // Shows that the payout did happen, so the zero below is not just the result of a refused
    // claim.
    EXPECT_EQ(log->Total(CurrencyType::Gold), 120);
    EXPECT_EQ(Row(1).Mission()->progressUnits(), 0);
}

// One gold of 20,000 is a fraction of 0.00005, small enough to vanish if progress were rounded to
// whole percents. Counting units keeps it.
TEST_F(DailyMissionsTest, EveryUnitCountsHoweverLargeTheTarget) {
    DailyMissionsData data;
    data.missions = {Mission(Type::EarnGold, 20000, 10)};
    Build(data);
    CurrencyManager::OnCurrencyEarned(CurrencyType::Gold, 1);
    EXPECT_EQ(Row(0).Mission()->progressUnits(), 1);
    EXPECT_GT(Fraction(0), 0) << "the stored fraction moves too";
    // Six rounds of 3,333 make 19,998, and with the single gold from before 19,999, one short of
    // the target.
    for (int i = 0; i < 19998; i += 3333)
        CurrencyManager::OnCurrencyEarned(CurrencyType::Gold, 3333);
    EXPECT_EQ(Row(0).Mission()->progressUnits(), 19999);
    EXPECT_FALSE(Row(0).Mission()->isComplete()) << "19,999 of 20,000 is not done";
    EXPECT_LT(Fraction(0), 1);
    CurrencyManager::OnCurrencyEarned(CurrencyType::Gold, 1);
    EXPECT_TRUE(Row(0).Mission()->isComplete());
}

// The key is the mission type, its target and "Completion", so the mission built below must be
// CompleteLevels with 10 to find it. It is written before Build, as a save would already be there
// at launch.
TEST_F(DailyMissionsTest, ASaveThatKeptOnlyTheFractionGoesOnFromIt) {
    // The keys a save from before the unit count holds: the fraction alone.
    PlayerPrefs::SetFloat("CompleteLevels10Completion", 0.5f);
    DailyMissionsData data;
    data.missions = {Mission(Type::CompleteLevels, 10, 10)};
    Build(data);
    // The unit count is worked out from the fraction: 0.5 of 10 is 5.
    EXPECT_EQ(Row(0).Mission()->progressUnits(), 5);
    WinLevel();
    EXPECT_EQ(Row(0).Mission()->progressUnits(), 6);
    // The fraction is still written next to the units, 6 of 10 being 0.6, so the old key stays up
    // to date.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CompleteLevels10Completion"), 0.6f);
    EXPECT_EQ(Row(0).progressText->text, "6/10");
}

// Follows two missions from open to claimed, then the main reward, then the reset that makes all
// of them available again.
TEST_F(DailyMissionsTest, AClaimPaysOnceAndTheMainRewardFollowsTheLastClaim) {
    DailyMissionsData data;
    data.mainReward = {30, RewardType::Gem, "gem"};
    data.missions = {Mission(Type::CompleteLevels, 1, 100),
                     Mission(Type::CompleteLevels, 2, 60, RewardType::Gem)};
    Build(data);
    controller->Open();
    EXPECT_EQ(Row(0).descriptionText->text, "Complete 1 levels");
    EXPECT_FALSE(Row(0).claimButton->gameObject.IsActiveSelf());
    // Raising onClick works on a hidden button too, so the refusal has to come from the claim code
    // and not from the button being out of sight.
    Row(0).claimButton->onClick.Raise();
    EXPECT_TRUE(log->payouts.empty()) << "nothing to claim before the target";

    WinLevel();
    EXPECT_TRUE(Row(0).claimButton->gameObject.IsActiveSelf());
    EXPECT_FALSE(Row(0).completionSlider->gameObject.IsActiveSelf());
    EXPECT_EQ(Row(0).descriptionText->text, "Mission Completed");
    Row(0).claimButton->onClick.Raise();
    // The second press stands for a double tap. The claimed state must already be set by the
    // first, or the log would hold two payouts.
    Row(0).claimButton->onClick.Raise();
    ASSERT_EQ(log->payouts.size(), 1u);
    EXPECT_EQ(log->payouts[0], (testing::Payout{CurrencyType::Gold, 30, 100}));
    EXPECT_FALSE(Row(0).claimButton->gameObject.IsActiveSelf());
    // A row shows its claimed mark by enabling the image, whereas the main reward switches the
    // whole object on, hence the different checks.
    EXPECT_TRUE(Row(0).claimedImage->IsEnabled());
    EXPECT_EQ(Row(0).BGImage->color, Row(0).deactiveColor);
    // One claimed mission of two fills half of the main slider.
    EXPECT_FLOAT_EQ(controller->mainRewardSlider->Value(), 0.5f);
    EXPECT_EQ(controller->mainRewardProgressText->text, "1/2");
    EXPECT_FALSE(controller->mainRewardClaimButton->gameObject.IsActiveSelf());

    // The second win brings the two-level mission to 2 of 2. Its first unit came from the win that
    // completed the other row.
    WinLevel();
    Row(1).claimButton->onClick.Raise();
    EXPECT_EQ(log->payouts.back(), (testing::Payout{CurrencyType::Gem, 20, 60}));
    ASSERT_TRUE(controller->mainRewardClaimButton->gameObject.IsActiveSelf());
    // Both rows are already claimed, so the one thing left to count is the main reward.
    EXPECT_EQ(controller->ClaimableCount(), 1);
    controller->mainRewardClaimButton->onClick.Raise();
    // Called directly, past the button, so that the method itself has to refuse a second payment.
    controller->ClaimMainReward();
    EXPECT_EQ(log->payouts.size(), 3u) << "the main reward is paid once";
    EXPECT_EQ(log->payouts.back(), (testing::Payout{CurrencyType::Gem, 10, 30}));
    EXPECT_TRUE(controller->mainRewardClaimedImage->gameObject.IsActiveSelf());
    EXPECT_EQ(controller->mainRewardBG->color, controller->mainRewardDeactiveColor);

    // One second past the period, since exactly 20 hours would not reset yet.
    After(TimeSpan::FromHours(20) + TimeSpan::FromSeconds(1));
    // The flag is kept in the prefs, so the reset has to clear it there. Left set, it would block
    // the main reward in the new period.
    EXPECT_FALSE(PlayerPrefKeys::GetMainMissionRewardClaimed());
    EXPECT_FALSE(controller->mainRewardClaimedImage->gameObject.IsActiveSelf());
    EXPECT_EQ(controller->mainRewardProgressText->text, "0/2");
    EXPECT_FALSE(Row(0).claimedImage->IsEnabled());
    EXPECT_EQ(Row(0).descriptionText->text, "Complete 1 levels") << "the rows redraw on the reset";
}

// Type and target make up the storage key, so these two rows read and write the same progress.
// Adding the win once for each row would give 2 instead of 1, and both rows have to be redrawn
// although the unit was added once.
TEST_F(DailyMissionsTest, MissionsOfOneTypeAndTargetShareTheirStateAndCountOnce) {
    DailyMissionsData data;
    data.missions = {Mission(Type::CompleteLevels, 3, 10), Mission(Type::CompleteLevels, 3, 50)};
    Build(data);
    WinLevel();
    EXPECT_EQ(Row(0).Mission()->progressUnits(), 1);
    EXPECT_EQ(Row(0).progressText->text, "1/3");
    EXPECT_EQ(Row(1).progressText->text, "1/3") << "both rows redraw";
}

// The clock is moved without a tick, so the reset is due but has not run when the second level is
// won. The event has to do the reset first and then count, which gives 1. Counting without it
// would give 2, and leaving the reset to the tick would wipe the win and give 0.
TEST_F(DailyMissionsTest, ProgressAfterTheDueTimeBelongsToTheNewPeriod) {
    Build();
    Tick();
    WinLevel();
    // The reset falls due during play; the level won then counts for the new set.
    Clock::Advance(TimeSpan::FromHours(21));
    WinLevel();
    EXPECT_EQ(Row(0).Mission()->progressUnits(), 1);
    Tick();
    EXPECT_EQ(Row(0).Mission()->progressUnits(), 1) << "and the tick does not reset again";
}

TEST_F(DailyMissionsTest, ClocksMovedOrBrokenNeverResetTwiceNorCountBelowZero) {
    Build();
    Tick();
    WinLevel();
    // The last reset now lies five hours ahead, so the wait is 20 + 5 hours.
    After(-TimeSpan::FromHours(5));
    EXPECT_EQ(ButtonText(), "25h 0m") << "a clock set back makes the wait longer";
    EXPECT_EQ(Row(0).Mission()->progressUnits(), 1);

    // Far ahead: one reset; back to now: a long wait, no second reset.
    int resets = 0;
    auto count = [&resets] { ++resets; };
    DailyMissionsController::OnDailyMissionsReset.Subscribe(this, &resets, count);
    // The first tick resets and stores the far date as the last reset. The second tick, at the
    // same time, finds a fresh period and does nothing.
    Clock::Set(DateTime::Make(9000, 1, 1));
    Tick();
    Tick();
    EXPECT_EQ(resets, 1);
    // The stored reset date is now thousands of years ahead, so the wait is huge but still
    // positive.
    Clock::Set(kStart);
    Tick();
    EXPECT_EQ(resets, 1);
    // Checked before the first character is read, as an empty text has none.
    EXPECT_FALSE(ButtonText().empty());
    EXPECT_NE(ButtonText()[0], '-');

    // A date nobody can read starts a fresh period and keeps the progress.
    WinLevel();
    // Takes the place of the stored far date. The next tick starts 20 hours from now without
    // raising the reset event, so the level just won is still counted.
    PlayerPrefs::SetString("LastDailyMissionsResetDate", "not a date");
    Tick();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(ButtonText(), "20h 0m");
    EXPECT_EQ(Row(0).Mission()->progressUnits(), 1);
    DailyMissionsController::OnDailyMissionsReset.Unsubscribe(this, &resets);
}

// Pairs each kind of damage with the place the error has to name, down to the index in the list. A
// key the reader does not know is refused as well, so a misspelt setting cannot go unnoticed.
TEST(DailyMissionsDataTest, ABadFileSaysWhereAndIsRefused) {
    const auto mission = [](const char* type, int amount) {
        return nlohmann::json{{"missionType", type},
                              {"title", "T"},
                              {"amount", amount},
                              {"reward", {{"amount", 5}, {"type", "Gold"}}}};
    };
    const nlohmann::json good{{"hoursBetweenDailyMissionsResets", 20},
                              {"mainReward", {{"amount", 30}, {"type", "Gem"}}},
                              {"missions", {mission("CompleteLevels", 3)}}};

    testing::ExpectEachRefused(
        good,
        {
            {[](auto& j) { j["missions"] = nlohmann::json::array(); }, "missions"},
            {[&](auto& j) {
                 // A target of 0 would leave nothing to divide by when the fraction is worked out.
                 j["missions"] = nlohmann::json::array({mission("CompleteLevels", 0)});
             },
             "missions[0].amount"},
            {[&](auto& j) { j["missions"] = nlohmann::json::array({mission("WinStreak", 3)}); },
             "missions[0].missionType"},
            {[&](auto& j) {
                 // Makes six missions with the one already there. Their targets run from 10 to 14,
                 // so it is the length of the list that gets refused and not a repeated mission.
                 for (int i = 0; i < 5; ++i) j["missions"].push_back(mission("EarnGold", 10 + i));
             },
             "missions"},
            {[](auto& j) { j["hoursBetweenDailyMissionsResets"] = -1; },
             "hoursBetweenDailyMissionsResets"},
            {[](auto& j) { j["mainReward"]["type"] = "Stars"; }, "mainReward.type"},
            {[](auto& j) { j["resetHours"] = 4; }, "resetHours"},
        },
        &DailyMissionsData::Read);
}

}  // namespace
}  // namespace zorvik
