// The shop's themes: the authored catalog and what it refuses, buying with gold or gems, wearing
// what is owned, everything kept across a restart, and the deal of the day.

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/core.h"
#include "engine/store/player_prefs.h"
#include "engine/store/store.h"
#include "game/economy/currency_controller.h"
#include "game/economy/currency_manager.h"
#include "game/menu/daily_deal.h"
#include "game/menu/theme_controller.h"
#include "game/menu/theme_prefs.h"
#include "tests/game/menu/menu_test_support.h"

namespace zorvik {
namespace {

using CurrencyType = CurrencySaveController::CurrencyType;

TEST(ThemeCatalogTest, TheShippedShopStartsEveryKindFreeAndKeepsColoursApart) {
    const ThemeCatalog catalog = ShippedCatalog();
    for (ThemeCatalog::Kind kind : {ThemeCatalog::Kind::Blocks, ThemeCatalog::Kind::Ship}) {
        // The assert ends the test when a kind has no free theme, because the Blocks default is
        // dereferenced further down.
        ASSERT_NE(catalog.Default(kind), nullptr);
        EXPECT_GE(catalog.OfKind(kind).size(), 3u);
    }
    // The standard look is the free block set, so a new player sees the blocks as always.
    const ThemeCatalog::Theme& classic = *catalog.Default(ThemeCatalog::Kind::Blocks);
    // Compares every tile colour, from index 0 up to kColorCount, so a change to one colour of
    // either side is caught here.
    for (int i = 0; i < GridHelper::kColorCount; ++i)
        EXPECT_EQ(classic.blockColors[std::size_t(i)], GridHelper::DefaultTileColor(TileColor(i)));
}

// A valid one-theme-each shop with `change` merged into the theme at `index`.
nlohmann::json Shop(int index, const nlohmann::json& change) {
    // Index 0 is the Blocks theme and index 1 the Ship theme; the cases below pick their target by
    // these positions. Every field the reader asks for is filled in, so a refusal can only come
    // from the change merged in.
    nlohmann::json shop = nlohmann::json::parse(R"({"themes": [
        {"id": "plain", "name": "Plain", "kind": "Blocks", "price": {"currency": "Gold", "amount": 0},
         "colors": {"Green": "#00ff00", "Red": "#ff0000", "Blue": "#0000ff", "Yellow": "#ffff00",
                    "Purple": "#8000ff", "Pink": "#ff80c0", "Orange": "#ff8000", "Gray": "#808080",
                    "DarkGray": "#808080"}},
        {"id": "boat", "name": "Boat", "kind": "Ship", "price": {"currency": "Gold", "amount": 0},
         "big": {"keel": "#000000", "side": "#111111", "stripe": "#222222", "rim": "#333333",
                 "deck": "#444444", "roof": "#555555"},
         "small": {"keel": "#000000", "side": "#111111", "stripe": "#222222", "rim": "#333333",
                   "deck": "#444444", "roof": "#555555"}}]})");
    // A merge patch goes into nested objects and removes a key whose new value is null. {"colors":
    // {"Blue": null}} drops Blue and leaves the other eight colours, while {"colors": {}} on the
    // boat adds an empty colors object that a Ship theme may not have.
    shop["themes"][std::size_t(index)].merge_patch(change);
    return shop;
}

TEST(ThemeCatalogTest, BadShopsAreRefusedWithTheFieldAndTheReason) {
    struct Case {
        int index;
        const char* change;
        const char* error;
    };
    // Each change breaks one rule. Pink as #ff0505 is only 5 steps of green and 5 of blue away
    // from Red's #ff0000. An amount of 5 on theme 0 keeps its Gold currency but leaves the shop
    // without a free Blocks theme, so that error names the whole list and not one entry.
    const Case cases[] = {
        {0, R"({"colors": {"Pink": "#ff0505"}})", "themes[0].colors.Pink: is too close to Red"},
        {0, R"({"colors": {"Teal": "#00ffff"}})", "themes[0].colors.Teal: is not a tile colour"},
        {0, R"({"colors": {"Blue": null}})", "themes[0].colors.Blue: is missing"},
        {0, R"({"price": {"amount": 5}})", "themes: has no free Blocks theme"},
        {1, R"({"price": {"currency": "LeaderboardPoint", "amount": 5}})",
         "themes[1].price.currency: must be Gold or Gem"},
        {1, R"({"price": {"amount": -1}})", "themes[1].price.amount: must be 0 or more"},
        {1, R"({"id": "plain"})", "themes[1].id: repeats themes[0]"},
        {1, R"({"id": "Big Boat"})", "themes[1].id: must be lower-case letters"},
        {1, R"({"colors": {}})", "themes[1].colors: belongs to a theme of the other kind"},
        {1, R"({"small": null})", "themes[1].small: is missing"},
        {1, R"({"big": {"roof": "red"}})", "themes[1].big.roof: expected a colour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // A new collector for each case, so a message from an earlier case cannot satisfy the
        // search below.
        ContentErrors errors;
        EXPECT_FALSE(
            ReadThemeCatalog(Shop(c.index, nlohmann::json::parse(c.change)), "shop.json", errors));
        // Searches for a part of the summary, so the expected text may stand among a file name or
        // further errors.
        EXPECT_NE(errors.Summary().find(c.error), std::string::npos) << errors.Summary();
    }
    // The two greys are one colour on purpose.
    ContentErrors errors;
    // An empty patch leaves the base shop unchanged. It has to pass, or the refusals above would
    // prove nothing about their own change.
    EXPECT_TRUE(ReadThemeCatalog(Shop(0, nlohmann::json::object()), "shop.json", errors))
        << errors.Summary();
}

// A gold counter in the scene, as the currency bar has one; gems may have none.
class ThemeShopTest : public ::testing::Test {
protected:
    // The store opens before the scene is built, and TearDown destroys the scene before it closes
    // the store, so the shop's components live entirely within an open store.
    void SetUp() override {
        Store::OpenInMemory();
        Build();
    }
    void TearDown() override {
        scene.reset();
        Store::Close();
    }
    // Can be called again within a test. It replaces the scene and the themes pointer, while the
    // store, the catalog and the worn list carry over, which is how a test sets a balance first
    // and then starts a shop on it.
    void Build(bool gemCounter = false) {
        scene = std::make_unique<Scene>();
        themes = &AddShop(*scene, 100, 0, gemCounter, catalog);
        // Subscribed before Start, so a theme announced during startup would be recorded too. The
        // new-player test relies on this when it expects worn to be empty.
        themes->OnThemeSelected.Subscribe(this, &ThemeShopTest::Selected);
        scene->Start();
        scene->Step(1.0f / 60);
    }
    void Selected(const ThemeCatalog::Theme& theme) { worn.push_back(theme.id); }
    // Asks the save and not a counter in the scene, so a balance can be checked even where no gem
    // counter exists.
    static int Stored(CurrencyType type) {
        return CurrencySaveController::GetCurrentAmount(type, -1);
    }
    const ThemeCatalog::Theme& Theme(const char* id) const { return *catalog.Find(id); }

    // Kept by the fixture and not by Build, so Theme references and deal pointers stay valid when
    // the scene is replaced.
    ThemeCatalog catalog = ShippedCatalog();
    std::unique_ptr<Scene> scene;
    ThemeController* themes = nullptr;
    std::vector<std::string> worn;
};

TEST_F(ThemeShopTest, ANewPlayerOwnsAndWearsTheFreeThemesOnly) {
    EXPECT_EQ(themes->Selected(ThemeCatalog::Kind::Blocks)->id, "classic_blocks");
    EXPECT_EQ(themes->Selected(ThemeCatalog::Kind::Ship)->id, "classic_ship");
    // One free theme of each kind, 1 + 1 = 2.
    EXPECT_EQ(themes->OwnedCount(), 2);
    EXPECT_FALSE(themes->IsOwned(Theme("candy_blocks")));
    EXPECT_FALSE(themes->Select("candy_blocks")) << "not owned";
    EXPECT_TRUE(worn.empty());
}

TEST_F(ThemeShopTest, BuyingPaysOnceAndWearsTheTheme) {
    // 100 gold to start (the authored start value), 300 asked.
    EXPECT_EQ(themes->Buy("candy_blocks"), ThemeController::BuyResult::NotEnough);
    // The starting 100 is not written to the save, so a missing key shows that the refused
    // purchase stored nothing.
    EXPECT_FALSE(PlayerPrefs::HasKey("GoldCurrency")) << "nothing was charged";
    EXPECT_FALSE(themes->IsOwned(Theme("candy_blocks")));

    CurrencySaveController::SetCurrencyAmount(CurrencyType::Gold, 450);
    Build();
    EXPECT_EQ(themes->Buy("candy_blocks"), ThemeController::BuyResult::Bought);
    // 450 - 300 = 150. The second purchase below must leave the same 150.
    EXPECT_EQ(Stored(CurrencyType::Gold), 150);
    EXPECT_TRUE(themes->IsOwned(Theme("candy_blocks")));
    // Buying also selects the theme, so one announcement arrives without a call to Select.
    EXPECT_EQ(worn, std::vector<std::string>{"candy_blocks"});
    EXPECT_EQ(themes->Buy("candy_blocks"), ThemeController::BuyResult::AlreadyOwned);
    EXPECT_EQ(Stored(CurrencyType::Gold), 150);
    EXPECT_EQ(themes->Buy("no_such_theme"), ThemeController::BuyResult::Unknown);

    // Back to the free set and again: each change of look is announced once.
    EXPECT_TRUE(themes->Select("classic_blocks"));
    // Choosing the theme already worn succeeds but is not announced, which is why the purchase and
    // three selections leave three entries in worn and not four.
    EXPECT_TRUE(themes->Select("classic_blocks"));
    EXPECT_TRUE(themes->Select("candy_blocks"));
    EXPECT_EQ(worn, (std::vector<std::string>{"candy_blocks", "classic_blocks", "candy_blocks"}));
}

// With the gem display switched off no gem counter hears the spend; the price is paid anyway.
TEST_F(ThemeShopTest, AGemPriceIsPaidWithOrWithoutAGemCounter) {
    for (bool counter : {true, false}) {
        SCOPED_TRACE(counter);
        // Each pass starts from an empty store; otherwise the second would find deep_sea_blocks
        // already owned and the gems already spent.
        Store::Close();
        Store::OpenInMemory();
        CurrencySaveController::SetCurrencyAmount(CurrencyType::Gem, 40);
        Build(counter);
        EXPECT_EQ(themes->Buy("deep_sea_blocks"), ThemeController::BuyResult::Bought);
        // 40 gems less the price of 25 leaves 15, too few for the ship tried next, and that
        // refusal must not touch the balance.
        EXPECT_EQ(Stored(CurrencyType::Gem), 15);
        EXPECT_EQ(themes->Buy("royal_gold_ship"), ThemeController::BuyResult::NotEnough);
        EXPECT_EQ(Stored(CurrencyType::Gem), 15);
    }
}

TEST_F(ThemeShopTest, WhatWasBoughtAndWornIsThereAfterARestart) {
    zorvik::testing::TempDir dir;
    // Ends the in-memory scene before its store is swapped for one kept in a directory.
    scene.reset();
    Store::Close();
    Store::Open(dir.Path().string());
    CurrencySaveController::SetCurrencyAmount(CurrencyType::Gold, 2000);
    Build();
    ASSERT_EQ(themes->Buy("midnight_ship"), ThemeController::BuyResult::Bought);
    ASSERT_EQ(themes->Buy("neon_blocks"), ThemeController::BuyResult::Bought);
    // Goes back to the free set, so neon_blocks is owned but not worn. After the restart this
    // tells a lost purchase from a lost choice.
    ASSERT_TRUE(themes->Select("classic_blocks"));
    scene.reset();
    Store::Close();

    // Opens the same directory after a full close, so what is read below was really written there.
    Store::Open(dir.Path().string());
    Build();
    EXPECT_EQ(themes->Selected(ThemeCatalog::Kind::Ship)->id, "midnight_ship");
    EXPECT_EQ(themes->Selected(ThemeCatalog::Kind::Blocks)->id, "classic_blocks");
    EXPECT_TRUE(themes->IsOwned(Theme("neon_blocks")));
    EXPECT_EQ(Stored(CurrencyType::Gold), 2000 - 700 - 600);
}

// A choice that no longer holds (a theme dropped from the shop, a key edited by hand, the id of
// another kind) falls back to the free theme; ownership keys read as true only when 1.
TEST_F(ThemeShopTest, AStoredChoiceThatDoesNotHoldFallsBackToTheFreeTheme) {
    // mint_ship is marked as owned so that its kind is the only thing wrong with it; the other two
    // fail for being unknown or not owned.
    const std::pair<const char*, bool> cases[] = {
        {"retired_blocks", false}, {"neon_blocks", false}, {"mint_ship", true}};
    for (const auto& [id, owned] : cases) {
        SCOPED_TRACE(id);
        // Writes the key directly, since Select refuses a theme that is not owned.
        PlayerPrefs::SetString(ThemePrefs::SelectedBlocksTheme, id);
        if (owned) ThemePrefs::SetOwned(id);
        EXPECT_EQ(themes->Selected(ThemeCatalog::Kind::Blocks)->id, "classic_blocks");
    }
    PlayerPrefs::SetInt("ThemeOwnedneon_blocks", 2);
    EXPECT_FALSE(themes->IsOwned(Theme("neon_blocks")));
}

TEST_F(ThemeShopTest, TheDealOfTheDayHoldsAllDayAndChangesAtMidnight) {
    const DateTime morning = DateTime::Make(2024, 5, 10, 8, 0, 0);
    // The deal is a pointer to a theme of the catalog, so the comparisons below ask for the very
    // same entry.
    const ThemeCatalog::Theme* deal = DailyDeal::Today(*themes, morning);
    ASSERT_NE(deal, nullptr);
    EXPECT_FALSE(deal->IsFree());
    for (int hour = 9; hour < 24; ++hour)
        EXPECT_EQ(DailyDeal::Today(*themes, DateTime::Make(2024, 5, 10, hour, 59, 59)), deal);
    EXPECT_EQ(DailyDeal::UntilNext(DateTime::Make(2024, 5, 10, 23, 59, 30)),
              TimeSpan::FromSeconds(30));

    // Bought today, it stays today's deal (shown as owned); tomorrow brings one still missing.
    CurrencySaveController::SetCurrencyAmount(deal->price.currency, 5000);
    ASSERT_EQ(themes->Buy(deal->id, DailyDeal::DealPrice(*deal, 50)),
              ThemeController::BuyResult::Bought);
    // Half price rounded up in whole numbers: 300 gives 301 / 2 = 150, and 999 gives 1000 / 2 =
    // 500.
    EXPECT_EQ(Stored(deal->price.currency), 5000 - (deal->price.amount + 1) / 2);
    EXPECT_EQ(DailyDeal::Today(*themes, morning.AddHours(10)), deal);
    // Takes one missing theme a day until none is left. Buying at a price of 0 keeps the balance
    // from ending the loop early.
    for (int day = 1; day < 12; ++day) {
        const ThemeCatalog::Theme* next = DailyDeal::Today(*themes, morning.AddDays(day));
        if (!next) break;
        EXPECT_FALSE(themes->IsOwned(*next));
        themes->Buy(next->id, ThemeCatalog::Price{next->price.currency, 0});
    }
    EXPECT_EQ(DailyDeal::Today(*themes, morning.AddDays(20)), nullptr) << "everything owned";
}

TEST_F(ThemeShopTest, TheDealSurvivesAClockFarOffAndRoundsItsPriceUp) {
    // One date lies long before 1970 and one centuries after it. Half an hour later it is 3:30 or
    // 23:30, still the same day, so the deal must not move.
    for (const DateTime when : {DateTime::Make(1900, 1, 1, 3), DateTime::Make(2400, 12, 31, 23)}) {
        const ThemeCatalog::Theme* deal = DailyDeal::Today(*themes, when);
        ASSERT_NE(deal, nullptr);
        EXPECT_EQ(DailyDeal::Today(*themes, when.AddHours(0.5)), deal);
        // Never zero and never more than a day: 21 hours remain at 3:00, one hour at 23:00.
        EXPECT_GT(DailyDeal::UntilNext(when), TimeSpan());
        EXPECT_LE(DailyDeal::UntilNext(when), TimeSpan::FromDays(1));
    }
    ThemeCatalog::Theme theme;
    theme.price = {CurrencyType::Gold, 999};
    // Half of 999 is 499.5, charged as 500. A discount of 150 percent stops at 0 and does not go
    // negative.
    EXPECT_EQ(DailyDeal::DealPrice(theme, 50).amount, 500);
    EXPECT_EQ(DailyDeal::DealPrice(theme, 0).amount, 999);
    EXPECT_EQ(DailyDeal::DealPrice(theme, 150).amount, 0);
}

}  // namespace
}  // namespace zorvik
