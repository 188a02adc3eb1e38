// The event page: the deal of the day on its card, the day's timers as rows that refresh once a
// second while the page shows, and rows that go when their feature is switched off.

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/store/store.h"
#include "engine/ui/canvas.h"
#include "game/economy/currency_controller.h"
#include "game/economy/currency_manager.h"
#include "game/menu/bottom_menu_builder.h"
#include "game/menu/daily_deal.h"
#include "game/menu/theme_prefs.h"
#include "tests/game/menu/menu_test_support.h"

namespace zorvik {
namespace {

using CurrencyType = CurrencySaveController::CurrencyType;

// Runs the event page on a fixed clock, an in-memory store and a shop with money to spend. Tests
// that need timer rows add them with Row, and prepare ownership, before calling Start, so the page
// finds everything in place when it first shows.
class EventPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Store::OpenInMemory();
        Screen::Set(1080, 1920);
        // Half past six in the evening leaves 5 h 30 m until midnight, the countdown the deal test
        // expects. The date matters too, since the deal is picked from the clock's time.
        Clock::Set(DateTime::Make(2024, 3, 1, 18, 30, 0));
        themes = &AddShop(scene, 5000, 100, true, ShippedCatalog());
        Canvas& canvas = scene.CreateGameObject("Canvas").AddComponent<Canvas>();
        page = &BuildEventPanel(canvas.transform, *themes);
    }
    void TearDown() override {
        // The clock is set through static calls and outlives the fixture, so it goes back to
        // system time here; otherwise later tests in the same process would keep this date.
        Clock::UseSystem();
        Store::Close();
    }
    void Start() {
        scene.Start();
        scene.Step(kFrame);
        page->ShowPanel();
        scene.Step(kFrame);
    }
    // The row's callbacks keep the pointers, not the values, so a test changes a row by writing to
    // its own variables. The counters tell how often the page asked for the status and how often
    // the row's button was pressed. The variables must live as long as the scene is stepped.
    EventEntry& Row(const char* title, EventEntry::Status* shown, bool* there, int* asked,
                    int* opened) {
        return AddEventEntry(
            *page, "wheel", title,
            [shown, asked] {
                ++*asked;
                return *shown;
            },
            [opened] { ++*opened; }, [there] { return *there; });
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    Scene scene;
    ThemeController* themes = nullptr;
    EventPanel* page = nullptr;
};

TEST_F(EventPageTest, TheDealCardSellsTodaysThemeAtItsDiscount) {
    Start();
    const ThemeCatalog::Theme* deal = DailyDeal::Today(*themes, Clock::Now());
    ASSERT_NE(deal, nullptr);
    ThemeCard& card = *page->dealCard;
    EXPECT_EQ(card.theme, deal);
    // The expected price comes from the same discount rule the game uses, so a change to the
    // shipped catalog does not break the test.
    const int price = DailyDeal::DealPrice(*deal, themes->catalog.dailyDealDiscount).amount;
    EXPECT_EQ(card.actionText->text, std::to_string(price));
    EXPECT_EQ(page->dealFullPrice->text, std::to_string(deal->price.amount));
    EXPECT_EQ(page->dealCountdown->text, "New deal in 5h 30m");

    const int before = CurrencyManager::instance->GetCurrencyValue(deal->price.currency);
    card.actionButton->onClick.Raise();
    EXPECT_TRUE(themes->IsSelected(*deal));
    EXPECT_EQ(CurrencyManager::instance->GetCurrencyValue(deal->price.currency), before - price);
    // Just over a second, so that the page's once-a-second refresh has run and the card shows the
    // purchase.
    scene.Advance(1.1f);
    EXPECT_TRUE(card.wornBadge->IsActiveSelf()) << "bought and worn";
    EXPECT_FALSE(page->dealFullPrice->gameObject.IsActiveSelf());

    // After midnight another theme the player lacks is on offer.
    Clock::Advance(TimeSpan::FromHours(6));
    // Six hours on from 18:30 is 00:30 the next day. Moving the clock does not step the scene, so
    // it takes another refresh for the card to swap its theme.
    scene.Advance(1.1f);
    ASSERT_NE(card.theme, nullptr);
    EXPECT_NE(card.theme, deal);
    EXPECT_FALSE(themes->IsOwned(*card.theme));
}

TEST_F(EventPageTest, OwningEveryThemeLeavesTheSoldOutLineInPlaceOfTheDeal) {
    // Free themes need no mark. With the others marked before the page first shows, no theme is
    // left to offer.
    for (const ThemeCatalog::Theme& theme : themes->catalog.themes)
        if (!theme.IsFree()) ThemePrefs::SetOwned(theme.id);
    Start();
    EXPECT_FALSE(page->dealOffer->IsActiveSelf());
    EXPECT_TRUE(page->dealSoldOut->IsActiveSelf());
}

TEST_F(EventPageTest, RowsShowTheirFeatureAndRefreshOnceASecondWhileShown) {
    // The last value is the progress: -1 means the row has no bar, while a third fills the
    // missions bar to a third.
    EventEntry::Status wheel{"Free spin in 2h 0m", false, -1};
    EventEntry::Status missions{"1 of 3 done", false, 1.0f / 3};
    bool wheelThere = true, missionsThere = true;
    int wheelAsked = 0, missionsAsked = 0, wheelOpened = 0, missionsOpened = 0;
    EventEntry& wheelRow = Row("Wheel of Fortune", &wheel, &wheelThere, &wheelAsked, &wheelOpened);
    EventEntry& missionRow =
        Row("Daily Missions", &missions, &missionsThere, &missionsAsked, &missionsOpened);
    Start();
    EXPECT_EQ(wheelRow.statusText->text, "Free spin in 2h 0m");
    EXPECT_FALSE(wheelRow.progressBar->IsActiveSelf());
    EXPECT_FALSE(wheelRow.readyBadge->IsActiveSelf());
    EXPECT_TRUE(missionRow.progressBar->IsActiveSelf());
    EXPECT_FLOAT_EQ(missionRow.progressFill->fillAmount, 1.0f / 3);

    // Start has already made the page ask for statuses, so only the difference from this count is
    // checked.
    const int asked = wheelAsked;
    // 59 steps of 0.05 s pass the refreshes at about one and two seconds but stop short of the
    // third.
    scene.Advance(2.95f, 0.05f);
    EXPECT_EQ(wheelAsked, asked + 2) << "once a second of real time";
    wheel = {"Free spin ready!", true, -1};
    // This brings the time to 3.95 s, past the third refresh, which is what carries the changed
    // status to the row.
    scene.Advance(1.0f, 0.05f);
    EXPECT_EQ(wheelRow.statusText->text, "Free spin ready!");
    EXPECT_TRUE(wheelRow.readyBadge->IsActiveSelf());

    wheelRow.goButton->onClick.Raise();
    EXPECT_EQ(wheelOpened, 1);
    EXPECT_EQ(missionsOpened, 0);

    page->HidePanel(false);
    const int hidden = wheelAsked;
    // Long enough for about three refreshes if the hidden page still ran them.
    scene.Advance(3, 0.05f);
    EXPECT_EQ(wheelAsked, hidden) << "nothing refreshes while the page is away";
}

TEST_F(EventPageTest, ARowGoesWithItsFeatureAndTheHeadingWithTheLastRow) {
    EventEntry::Status status{"Ready", true, -1};
    // The wheel is off from the outset and the missions go off later, so both the first show and a
    // later refresh are tried. The two rows can share a status and counters because only their
    // presence differs.
    bool wheelThere = false, missionsThere = true;
    int asked = 0, opened = 0;
    EventEntry& wheelRow = Row("Wheel of Fortune", &status, &wheelThere, &asked, &opened);
    EventEntry& missionRow = Row("Daily Missions", &status, &missionsThere, &asked, &opened);
    Start();
    EXPECT_FALSE(wheelRow.gameObject.IsActiveSelf());
    EXPECT_TRUE(missionRow.gameObject.IsActiveSelf());
    EXPECT_TRUE(page->todayHeading->IsActiveSelf());
    missionsThere = false;
    // The next refresh asks again whether the missions are there; with no row left, the heading
    // goes in the same pass.
    scene.Advance(1.05f);
    EXPECT_FALSE(missionRow.gameObject.IsActiveSelf());
    EXPECT_FALSE(page->todayHeading->IsActiveSelf());
}

}  // namespace
}  // namespace zorvik
