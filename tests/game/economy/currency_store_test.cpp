// Currency amounts in the preference store, the manager's data and its events, as the features
// that award and charge currency see them.

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <vector>

#include "engine/core/core.h"
#include "engine/store/player_prefs.h"
#include "engine/store/store.h"
#include "game/economy/currency_manager.h"

namespace zorvik {
namespace {

using CurrencyType = CurrencySaveController::CurrencyType;

// Tests currency amounts at the level below the counter: the saved values, the manager's table of
// start values and icons, and its static events. Each test opens a store in memory, and most work
// on it through CurrencySaveController or CurrencyManager. Raising an event does not write to the
// store; a listener has to do that, so the tests of events use one that merely records its calls.
// The last test needs no store and checks how many icons a reward flies.
class CurrencyStoreTest : public testing::Test {
protected:
    void SetUp() override { Store::OpenInMemory(); }
    void TearDown() override { Store::Close(); }

    // Fills the table before starting the scene and leaves out InGameCurrency. The manager belongs
    // to the scene, so the reference is good until its object is destroyed.
    CurrencyManager& MakeManager(int goldStart = 100, int gemStart = 5) {
        CurrencyManager& made = scene.CreateGameObject("Currency").AddComponent<CurrencyManager>();
        made.currencyData.Set(CurrencyType::Gold, {goldStart, "currency/gold", {}, "GoldIcon"});
        made.currencyData.Set(CurrencyType::Gem, {gemStart, "currency/gem", {}, "GemIcon"});
        made.currencyData.Set(CurrencyType::LeaderboardPoint, {0, "currency/trophy", {}, ""});
        scene.Start();
        return made;
    }

    Scene scene;
};

TEST_F(CurrencyStoreTest, EachStoredCurrencyHasItsOwnKeyAndTheInGameOneHasNone) {
    EXPECT_EQ(CurrencySaveController::GetKey(CurrencyType::Gold), "GoldCurrency");
    // The key is not the currency's name. Saved amounts are found by this text, so changing it
    // would lose the gems players already have.
    EXPECT_EQ(CurrencySaveController::GetKey(CurrencyType::Gem), "DiamondCurrency");
    EXPECT_EQ(CurrencySaveController::GetKey(CurrencyType::LeaderboardPoint), "LeaderboardPoint");
    EXPECT_EQ(CurrencySaveController::GetKey(CurrencyType::InGameCurrency), "");
    EXPECT_EQ(CurrencySaveController::GetKey(CurrencyType(7)), "");
}

TEST_F(CurrencyStoreTest, FreshInstallShowsTheStartValueButCannotPayFromIt) {
    CurrencyManager& manager = MakeManager(100);
    EXPECT_EQ(manager.GetCurrencyValue(CurrencyType::Gold), 100);
    EXPECT_FALSE(PlayerPrefs::HasKey("GoldCurrency")) << "reading writes nothing";
    // The store's own checks count a key never written as 0, not as the start value.
    EXPECT_FALSE(CurrencyManager::HasCurrencyValue(CurrencyType::Gold, 1));
    // The check passes when the amount is at least the one asked for, so 0 passes for a key never
    // written. Below, a stored 60 covers 60 but not 61.
    EXPECT_TRUE(CurrencyManager::HasCurrencyValue(CurrencyType::Gold, 0));

    CurrencySaveController::SetCurrencyAmount(CurrencyType::Gold, 60);
    EXPECT_EQ(manager.GetCurrencyValue(CurrencyType::Gold), 60);
    EXPECT_TRUE(CurrencyManager::HasCurrencyValue(CurrencyType::Gold, 60));
    EXPECT_FALSE(CurrencyManager::HasCurrencyValue(CurrencyType::Gold, 61));
}

TEST_F(CurrencyStoreTest, AddAndSpendCountAnAbsentKeyAsZeroAndMayGoBelowZero) {
    CurrencySaveController::AddCurrencyAmount(CurrencyType::Gem, 30);
    EXPECT_EQ(PlayerPrefs::GetInt("DiamondCurrency", -1), 30);
    CurrencySaveController::SpendCurrencyAmount(CurrencyType::Gem, 45);
    // 30 - 45 = -15. The key exists by now, so the fallback of 999 must not come back.
    EXPECT_EQ(CurrencySaveController::GetCurrentAmount(CurrencyType::Gem, 999), -15);
    CurrencySaveController::SpendCurrencyAmount(CurrencyType::LeaderboardPoint, 3);
    EXPECT_EQ(PlayerPrefs::GetInt("LeaderboardPoint", 0), -3);
}

TEST_F(CurrencyStoreTest, TotalsStopAtTheEndsOfTheRangeInsteadOfWrappingRound) {
    CurrencySaveController::SetCurrencyAmount(CurrencyType::Gold, INT_MAX - 10);
    // INT_MAX - 10 + 100 does not fit an int; the total has to stop at INT_MAX and not turn
    // negative.
    CurrencySaveController::AddCurrencyAmount(CurrencyType::Gold, 100);
    EXPECT_EQ(CurrencySaveController::GetCurrentAmount(CurrencyType::Gold, 0), INT_MAX);
    CurrencySaveController::SetCurrencyAmount(CurrencyType::Gold, INT_MIN + 10);
    CurrencySaveController::SpendCurrencyAmount(CurrencyType::Gold, 100);
    EXPECT_EQ(CurrencySaveController::GetCurrentAmount(CurrencyType::Gold, 0), INT_MIN);
    CurrencySaveController::SetCurrencyAmount(CurrencyType::Gold, 5);
    EXPECT_FALSE(CurrencySaveController::HasCurrencyAmount(CurrencyType::Gold, INT_MAX));
    // 5 - INT_MIN does not fit an int, so a check made by subtracting could give the wrong answer;
    // the two values have to be compared directly.
    EXPECT_TRUE(CurrencySaveController::HasCurrencyAmount(CurrencyType::Gold, INT_MIN));
}

TEST_F(CurrencyStoreTest, AmountsOutliveARelaunchExceptTheInGameCurrency) {
    const std::string dir = testing::TempDir() + "zorvik_currency_relaunch";
    // The folder is cleared first, or amounts left by an earlier run that broke off could make the
    // test pass.
    std::filesystem::remove_all(dir);
    // Replaces the store in memory from SetUp with one on disk, since amounts have to survive a
    // close.
    Store::Open(dir);
    CurrencySaveController::SetCurrencyAmount(CurrencyType::Gold, 250);
    CurrencySaveController::AddCurrencyAmount(CurrencyType::Gem, 7);
    CurrencySaveController::SetCurrencyAmount(CurrencyType::InGameCurrency, 40);
    // The in-game currency gives 0, neither the 40 just set nor the fallback of 5.
    EXPECT_EQ(CurrencySaveController::GetCurrentAmount(CurrencyType::InGameCurrency, 5), 0);
    Store::Close();

    // Stands for the next launch: the amounts read below can come only from what was written to
    // the folder.
    Store::Open(dir);
    EXPECT_EQ(CurrencySaveController::GetCurrentAmount(CurrencyType::Gold, 100), 250);
    EXPECT_EQ(CurrencySaveController::GetCurrentAmount(CurrencyType::Gem, 0), 7);
    EXPECT_EQ(CurrencySaveController::GetCurrentAmount(CurrencyType::InGameCurrency, 5), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("")) << "the in-game currency leaves nothing behind";
    // Closed before the folder is removed. TearDown will close once more, so Close must accept
    // having nothing open.
    Store::Close();
    std::filesystem::remove_all(dir);
}

// Records what a listener hears.
class Listener : public Component {
public:
    std::vector<std::string> heard;
    // Notes just the x of the position, enough to show that the point was passed on.
    void Viewport(CurrencyType type, Vec2 at, int icons, int amount) {
        heard.push_back("viewport " + NameOf(type) + " " + std::to_string(at.x) + " " +
                        std::to_string(icons) + " " + std::to_string(amount));
    }
    // Notes z, the coordinate that a viewport position does not have.
    void World(CurrencyType type, Vec3 at, int icons, int amount) {
        heard.push_back("world " + NameOf(type) + " " + std::to_string(at.z) + " " +
                        std::to_string(icons) + " " + std::to_string(amount));
    }
    void Earned(CurrencyType type, int amount) {
        heard.push_back("earned " + NameOf(type) + " " + std::to_string(amount));
    }
    void Spent(CurrencyType type, int amount) {
        heard.push_back("spent " + NameOf(type) + " " + std::to_string(amount));
    }
    // Subscribes with the component itself as owner, which lets the destructor remove everything
    // by that same pointer.
    void Listen() {
        CurrencyManager::CurrencyEarnedViewportPosition.Subscribe(this, &Listener::Viewport);
        CurrencyManager::CurrencyEarnedWorldPosition.Subscribe(this, &Listener::World);
        CurrencyManager::CurrencyEarned.Subscribe(this, &Listener::Earned);
        CurrencyManager::CurrencySpent.Subscribe(this, &Listener::Spent);
    }
    // The events are static and outlive the scene. Subscriptions left behind would still be there
    // in the next test, and a count of listeners would be wrong.
    ~Listener() override {
        CurrencyManager::CurrencyEarnedViewportPosition.UnsubscribeAll(this);
        CurrencyManager::CurrencyEarnedWorldPosition.UnsubscribeAll(this);
        CurrencyManager::CurrencyEarned.UnsubscribeAll(this);
        CurrencyManager::CurrencySpent.UnsubscribeAll(this);
    }
};

TEST_F(CurrencyStoreTest, EachOperationRaisesItsOwnEventWithTheSameArgumentsAndStoresNothing) {
    MakeManager();
    Listener& listener = scene.CreateGameObject("Listener").AddComponent<Listener>();
    listener.Listen();
    // The type of the position picks the event: Vec2 for the viewport, Vec3 for the world, none
    // for the plain one.
    CurrencyManager::OnCurrencyEarned(CurrencyType::Gold, Vec2(0.5f, 0.5f), 10, 10);
    CurrencyManager::OnCurrencyEarned(CurrencyType::Gem, Vec3(0, 0, 2), 6, 18);
    CurrencyManager::OnCurrencyEarned(CurrencyType::LeaderboardPoint, 3);
    CurrencyManager::OnCurrencySpent(CurrencyType::Gold, 50);
    // std::to_string writes a float with six decimals, so 0.5f reads 0.500000. Comparing the whole
    // list also checks the order and that no event was raised twice.
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{"viewport Gold 0.500000 10 10", "world Gem 2.000000 6 18",
                                        "earned LeaderboardPoint 3", "spent Gold 50"}));
    EXPECT_TRUE(PlayerPrefs::Keys().empty()) << "without a counter nothing is persisted";
}

TEST_F(CurrencyStoreTest, ListenerDestroyedMeanwhileIsNotCalled) {
    MakeManager();
    Listener& listener = scene.CreateGameObject("Listener").AddComponent<Listener>();
    listener.Listen();
    // Destroy waits for the end of the frame, so the destructor has not yet removed the
    // subscriptions; the event itself must pass over a listener marked as destroyed. For the same
    // reason its list can still be read below.
    scene.Destroy(listener.gameObject);
    CurrencyManager::OnCurrencySpent(CurrencyType::Gold, 50);  // still in memory until frame end
    EXPECT_TRUE(listener.heard.empty());
}

TEST_F(CurrencyStoreTest, CurrencyWithoutDataStartsAtZeroAndIsReportedOnce) {
    CurrencyManager& manager = MakeManager();
    manager.currencyData.Remove(CurrencyType::Gem);
    // Capture starts before the first lookup. The value, the icon and the prefab each miss the
    // entry, yet one message in all is expected.
    LogCapture log;
    EXPECT_EQ(manager.GetCurrencyValue(CurrencyType::Gem), 0);
    EXPECT_EQ(manager.GetCurrencyIcon(CurrencyType::Gem), nullptr);
    EXPECT_FALSE(manager.GetCurrencyPrefab(CurrencyType::Gem));
    EXPECT_EQ(log.Count("no data for Gem"), 1);
    CurrencySaveController::SetCurrencyAmount(CurrencyType::Gem, 4);
    EXPECT_EQ(manager.GetCurrencyValue(CurrencyType::Gem), 4) << "a stored amount still reads";
}

TEST_F(CurrencyStoreTest, TheLatestManagerIsTheInstanceUntilItIsGone) {
    CurrencyManager& first = MakeManager();
    EXPECT_EQ(CurrencyManager::instance.Get(), &first);
    CurrencyManager& second = scene.CreateGameObject("Second").AddComponent<CurrencyManager>();
    // A manager takes over as soon as it is added, without another scene.Start().
    EXPECT_EQ(CurrencyManager::instance.Get(), &second);
    scene.DestroyImmediate(second.gameObject);
    // The first manager is still alive but does not get its place back, so users of the instance
    // must allow for null.
    EXPECT_EQ(CurrencyManager::instance.Get(), nullptr);
}

TEST(RewardIconCountTest, AThirdOfTheAmountBetweenFiveAndThirty) {
    // Whole-number division, then the limits: 17 / 3 gives 5, 50 / 3 gives 16, and 300 / 3 gives
    // 100, cut to 30. Zero and negative amounts are raised to 5.
    const std::vector<std::pair<int, int>> cases{{0, 5},    {-30, 5},     {15, 5},  {17, 5},
                                                 {18, 6},   {50, 16},     {90, 30}, {92, 30},
                                                 {300, 30}, {INT_MAX, 30}};
    for (auto [amount, icons] : cases)
        EXPECT_EQ(CurrencyManager::RewardIconCount(amount), icons) << "for " << amount;
}

}  // namespace
}  // namespace zorvik
