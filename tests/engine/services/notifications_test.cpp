/*
 * These tests follow a notification from a registered channel through Send to the pending list,
 * and from there to the shown list once DeliverDue is given a time that has reached it. Channels
 * and the schedule are kept in the Store, so each test opens one in memory before registering the
 * channel and closes it at the end. Times are passed in from a fixed moment, which keeps the
 * results independent of the clock.
 */
#include "engine/services/notifications.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/store/store.h"

namespace zorvik {
namespace {

const DateTime kNow = DateTime::Make(2025, 3, 9, 12, 0, 0);

Notifications::Channel GameChannel() {
    Notifications::Channel channel;
    channel.id = "zorvik_1";
    channel.name = "Zorvik Channel";
    channel.description = "Generic notifications";
    return channel;
}

// The braces fill the fields by position, so the order here must follow the declaration of
// Notification.
Notifications::Notification Make(int id, DateTime at, std::string title = "title") {
    return {id, "zorvik_1", std::move(title), "text", "icon_0", "icon_1", at};
}

class NotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Store::OpenInMemory();
        Notifications::RegisterChannel(GameChannel());
    }
    void TearDown() override { Store::Close(); }

    // Keeps the order that Pending gives, so comparisons check the sorting as well as the
    // contents.
    static std::vector<int> PendingIds() {
        std::vector<int> ids;
        for (const auto& n : Notifications::Pending()) ids.push_back(n.id);
        return ids;
    }
};

TEST_F(NotificationsTest, ScheduleReplaceAndCancelById) {
    // 101 and 100 share a fire time and the higher id is sent first, so the expected order shows
    // that ties go by id and not by order of sending.
    EXPECT_TRUE(Notifications::Send(Make(101, kNow.AddHours(24))));
    EXPECT_TRUE(Notifications::Send(Make(100, kNow.AddHours(24))));
    EXPECT_TRUE(Notifications::Send(Make(102, kNow.AddHours(2))));
    EXPECT_EQ(PendingIds(), (std::vector<int>{102, 100, 101}));  // earliest first

    // The same id again replaces: one pending wheel notice, timed from the second spin.
    EXPECT_TRUE(Notifications::Send(Make(102, kNow.AddHours(5), "second")));
    ASSERT_EQ(PendingIds(), (std::vector<int>{102, 100, 101}));
    EXPECT_EQ(Notifications::Pending()[0].title, "second");
    // Five hours is still earlier than the 24 of the others, so the replaced notice stays in
    // front.
    EXPECT_EQ(Notifications::Pending()[0].fireTime, kNow.AddHours(5));

    Notifications::Cancel(100);
    Notifications::Cancel(555);  // nothing scheduled under it: nothing happens
    EXPECT_EQ(PendingIds(), (std::vector<int>{102, 101}));
    Notifications::CancelAll();
    EXPECT_TRUE(Notifications::Pending().empty());
    EXPECT_EQ(Notifications::Channels().size(), 1u);  // channels stay registered
}

TEST_F(NotificationsTest, AnUnknownChannelIsRefused) {
    LogCapture log;
    auto notification = Make(100, kNow);
    notification.channelId = "other";
    EXPECT_FALSE(Notifications::Send(notification));
    EXPECT_TRUE(Notifications::Pending().empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(NotificationsTest, DueNotificationsAreShownAndThePastOnesAtOnce) {
    Notifications::Send(Make(100, kNow.AddHours(-1)));  // already past when scheduled
    Notifications::Send(Make(101, kNow.AddHours(1)));
    // Delivery moves a notice from pending to shown, so 100 is no longer pending afterwards.
    auto shown = Notifications::DeliverDue(kNow);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].id, 100);
    EXPECT_EQ(PendingIds(), std::vector<int>{101});
    // 3599 seconds is one second short of the hour. At exactly one hour the notice is due, so the
    // comparison includes the fire time itself.
    EXPECT_TRUE(Notifications::DeliverDue(kNow.AddSeconds(3599)).empty());
    EXPECT_EQ(Notifications::DeliverDue(kNow.AddHours(1)).size(), 1u);
    EXPECT_EQ(Notifications::Shown().size(), 2u);
    Notifications::CancelAll();  // shown ones are cleared too
    EXPECT_TRUE(Notifications::Shown().empty());
}

TEST_F(NotificationsTest, TheScheduleOutlivesTheRun) {
    const auto dir = std::filesystem::temp_directory_path() / "zorvik-notifications-test";
    // Leftovers of an interrupted run would add to the counts below.
    std::filesystem::remove_all(dir);
    Store::Open(dir.string());
    // The fixture registered its channel while the in-memory store was open; the store on disk
    // needs its own.
    Notifications::RegisterChannel(GameChannel());
    Notifications::Send(Make(101, DateTime::Make(2025, 3, 10, 12, 0, 0, 999), "login"));
    Store::Close();

    Store::Open(dir.string());
    // Nothing is registered after reopening, so the channel can only have come from the saved
    // store.
    ASSERT_EQ(Notifications::Channels().size(), 1u);
    EXPECT_EQ(Notifications::Channels()[0], GameChannel());
    ASSERT_EQ(Notifications::Pending().size(), 1u);
    // The 999 milliseconds are cut off, not rounded: 12:00:00.999 comes back as 12:00:00.
    EXPECT_EQ(Notifications::Pending()[0],
              Make(101, DateTime::Make(2025, 3, 10, 12, 0, 0), "login"));  // whole seconds
    Store::Close();
    std::filesystem::remove_all(dir);
}

TEST_F(NotificationsTest, DescribeListsThePendingOnes) {
    EXPECT_EQ(Notifications::Describe(), "no notifications scheduled\n");
    Notifications::Send(Make(102, kNow, "Free Wheel is Ready"));
    // The date is written month first: 9 March 2025 becomes 03/09/2025.
    EXPECT_EQ(Notifications::Describe(), "102  03/09/2025 12:00:00  Free Wheel is Ready - text\n");
}

TEST_F(NotificationsTest, DamagedRowsAreLeftOut) {
    Notifications::Send(Make(100, kNow));
    // The rows go straight into the table, past Send, with an id of the wrong type and then with
    // text that is no JSON. Each costs only itself: 100 is still listed.
    Store::Database().Set(StoreTable::Services, "notifications.pending.7",
                          {"json", std::string("{\"id\": \"seven\"}")});
    Store::Database().Set(StoreTable::Services, "notifications.pending.8",
                          {"json", std::string("not json")});
    EXPECT_EQ(PendingIds(), std::vector<int>{100});
}

}  // namespace
}  // namespace zorvik
