// The game's local notifications with a set clock: the clean slate at launch, the three ids and
// their replacement, the launch order with the login rewards, and the banner for what fell due
// while the game was closed.

#include <gtest/gtest.h>

#include "engine/services/notifications.h"
#include "engine/ui/ui_factory.h"
#include "game/core/event_manager.h"
#include "game/core/player_pref_keys.h"
#include "game/retention/notification_banner.h"
#include "game/retention/notification_manager.h"
#include "game/retention/retention_popups.h"
#include "tests/game/retention/retention_fixture.h"

namespace zorvik {
namespace {

// Leaves notifications behind as an earlier run would, launches a scene with the manager and looks
// at what is still pending. Schedule has to come before the start, since that is when the manager
// notes what fell due and cancels everything. From then on, requests come through EventManager as
// hours, minutes and seconds, and are turned into fire times from the current clock. The ids keep
// the kinds apart: 100 for the reminder, 101 for the login reward and 102 for the wheel. The
// banner takes its cards from the manager's list of what was due at launch.
class NotificationsTest : public testing::RetentionTest {
protected:
    // An inactive parent keeps the manager from waking. The title and text are those of the
    // reminder and must be set before the scene starts.
    NotificationManager& AddManager(GameObject* parent = nullptr) {
        GameObject& object =
            scene.CreateGameObject("NotificationManager", parent ? &parent->transform : nullptr);
        NotificationManager& manager = object.AddComponent<NotificationManager>();
        manager.notificationTitle = "Your ships are waiting";
        manager.notificationText = "Come back and clear the next deck";
        return manager;
    }
    // Ids and fire times, earliest first.
    static std::vector<std::pair<int, DateTime>> Pending() {
        std::vector<std::pair<int, DateTime>> pending;
        for (const auto& n : Notifications::Pending()) pending.emplace_back(n.id, n.fireTime);
        return pending;
    }
    // Every id other than 102 gets the login title, so the title tells the two kinds apart in the
    // banner test. The channel is registered first because the notification refers to it by id.
    static void Schedule(int id, DateTime at) {
        const char* title = id == 102 ? "Free Wheel is Ready" : "Daily Login Reward is Ready";
        Notifications::Channel channel;
        channel.id = "zorvik_1";
        Notifications::RegisterChannel(channel);
        Notifications::Send(
            {id, "zorvik_1", title, "Come back and get your reward", "icon_0", "icon_1", at});
    }
};

TEST_F(NotificationsTest, ALaunchCancelsWhatWasScheduledAndSetsOneReminder) {
    Schedule(101, kStart + TimeSpan::FromHours(5));
    // An id that the manager does not use itself, to show that the launch clears everything and
    // not just its own three.
    Schedule(7, kStart + TimeSpan::FromHours(1));
    AddManager();
    scene.Start();
    const auto pending = Notifications::Pending();
    ASSERT_EQ(pending.size(), 1u);
    const Notifications::Notification& reminder = pending[0];
    EXPECT_EQ(reminder.id, 100);
    EXPECT_EQ(reminder.fireTime, kStart + TimeSpan::FromHours(24));
    EXPECT_EQ(reminder.title, "Your ships are waiting");
    EXPECT_EQ(reminder.text, "Come back and clear the next deck");
    EXPECT_EQ(reminder.channelId, "zorvik_1");
    EXPECT_EQ(reminder.smallIcon, "icon_0");
    EXPECT_EQ(reminder.largeIcon, "icon_1");

    const auto channels = Notifications::Channels();
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].name, "Zorvik Channel");
    EXPECT_EQ(channels[0].description, "Generic notifications");
    EXPECT_EQ(channels[0].importance, 3);
    // Joined with "or", so a single switch that is on fails the check.
    EXPECT_FALSE(channels[0].showBadge || channels[0].enableLights || channels[0].enableVibration ||
                 channels[0].canBypassDnd);
    EXPECT_EQ(channels[0].lockScreenVisibility, 0);
}

TEST_F(NotificationsTest, EachKindKeepsOneNotificationTimedFromItsLatestRequest) {
    AddManager();
    scene.Start();
    EventManager::OnFreeSpinReadyWhen(Vec3(2, 0, 0));
    Clock::Advance(TimeSpan::FromMinutes(10));
    // Replaces the request made ten minutes earlier: the wheel is now due 2h 10m after the start
    // instead of 2h.
    EventManager::OnFreeSpinReadyWhen(Vec3(2, 0, 0));
    EventManager::OnLoginRewardWhen(Vec3(24, 0, 0));
    const DateTime at = kStart + TimeSpan::FromMinutes(10);
    // Sorted by time, the reminder stands between the other two: 2h 10m, 24h and 24h 10m after the
    // start.
    EXPECT_EQ(Pending(),
              (std::vector<std::pair<int, DateTime>>{{102, at + TimeSpan::FromHours(2)},
                                                     {100, kStart + TimeSpan::FromHours(24)},
                                                     {101, at + TimeSpan::FromHours(24)}}));
    const auto pending = Notifications::Pending();
    EXPECT_EQ(pending[0].title, "Free Wheel is Ready");
    EXPECT_EQ(pending[2].title, "Daily Login Reward is Ready");
    EXPECT_EQ(pending[2].text, "Come back and get your reward");

    // Parts of a span may be fractional or negative; a time already past is handed on as it is.
    EventManager::OnLoginRewardWhen(Vec3(1.5f, -30, 15));
    EventManager::OnFreeSpinReadyWhen(Vec3(-3, 0, 0));
    // Three hours in the past makes it the earliest, so it comes first in the list.
    EXPECT_EQ(Pending()[0], std::make_pair(102, at - TimeSpan::FromHours(3)));
    EXPECT_EQ(Pending()[1], std::make_pair(101, at + TimeSpan::Make(1, 0, 15)));
}

// The login rewards send their request as they start, and a manager that was not yet listening
// would miss it. Just the reminder would then be pending, so the count of two is what proves the
// order.
TEST_F(NotificationsTest, TheLoginNoticeAtStartNeedsTheManagerFirstWhateverTheBuildOrder) {
    // The login rewards are built before the manager, yet the manager wakes first.
    Canvas& canvas = ui::CreateCanvas(scene);
    RectTransform& column = ui::CreatePanel(canvas.transform, "Column");
    const retention::MenuButton button =
        retention::BuildMenuButton(column, "LoginRewardsButton", "calendar", Rgba::White());
    LoginRewardsData data;
    data.loginRewards = {{LoginReward::RewardType::Gold, "", 50}};
    retention::BuildLoginRewardsPopup(canvas.transform, data, menu, button);
    AddManager();
    scene.Start();
    ASSERT_EQ(Pending().size(), 2u);
    // Both are due 24 hours after the start, and the reminder with id 100 stands first.
    EXPECT_EQ(Pending()[1], std::make_pair(101, kStart + TimeSpan::FromHours(24)));
}

// The manager sits under an inactive parent and so does not wake: the old notification is not
// cancelled, no reminder is added and the wheel request goes unheard.
TEST_F(NotificationsTest, SwitchedOffItTouchesNothing) {
    Schedule(101, kStart + TimeSpan::FromHours(5));
    GameObject& off = scene.CreateGameObject("Off");
    // Switched off before the manager is added, so that it has no chance to wake.
    off.SetActive(false);
    AddManager(&off);
    scene.Start();
    EventManager::OnFreeSpinReadyWhen(Vec3(2, 0, 0));
    EXPECT_EQ(Pending(),
              (std::vector<std::pair<int, DateTime>>{{101, kStart + TimeSpan::FromHours(5)}}));
}

TEST_F(NotificationsTest, WhatFellDueWhileClosedShowsOnceInTheBannerWhenTheMenuFirstComesUp) {
    Schedule(101, kStart - TimeSpan::FromHours(2));
    Schedule(102, kStart - TimeSpan::FromHours(1));
    Schedule(100, kStart + TimeSpan::FromHours(1));  // not yet due: not shown
    NotificationManager& manager = AddManager();
    Canvas& canvas = ui::CreateCanvas(scene);
    NotificationBanner& banner = retention::BuildNotificationBanner(canvas.transform);
    banner.notificationManager = &manager;
    scene.Start();
    // The notifications from two hours and one hour ago are kept, earliest first, although the
    // launch clears the schedule. The one due in an hour is left out.
    ASSERT_EQ(manager.DueAtLaunch().size(), 2u);
    EXPECT_EQ(manager.DueAtLaunch()[0].id, 101);
    EXPECT_FALSE(banner.card->gameObject.IsActiveSelf());

    EventManager::OnGameStateChanged(GameState::None, GameState::Intro);
    EXPECT_FALSE(banner.IsShowing()) << "not over the intro";
    EventManager::OnGameStateChanged(GameState::Loading, GameState::Menu);
    ASSERT_TRUE(banner.IsShowing());
    EXPECT_EQ(banner.titleText->text, "Daily Login Reward is Ready");
    // Long enough for the slide to end, so the card should rest at its shown height.
    scene.Advance(1);
    EXPECT_NEAR(banner.card->AnchoredPosition().y, banner.shownY, 1);

    banner.dismissButton->onClick.Raise();
    // Half a second covers the first card leaving and the second taking its place.
    scene.Advance(0.5f);
    ASSERT_TRUE(banner.IsShowing());
    EXPECT_EQ(banner.titleText->text, "Free Wheel is Ready") << "then the next one";
    // The second goes by itself after its few seconds.
    scene.Advance(banner.slideDuration * 2 + banner.showSeconds + 0.1f);
    EXPECT_FALSE(banner.IsShowing());
    EXPECT_FALSE(banner.card->gameObject.IsActiveSelf());

    // Coming back to the menu after a level finds nothing left to show.
    EventManager::OnGameStateChanged(GameState::FinishSuccess, GameState::Menu);
    EXPECT_FALSE(banner.IsShowing()) << "once per launch";
}

}  // namespace
}  // namespace zorvik
