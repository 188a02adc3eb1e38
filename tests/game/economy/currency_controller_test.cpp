// The currency counter as the player sees it: when an earned amount shows and reaches the store,
// where the flying icons go, and what a pause, another currency or a spend does.

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/store/player_prefs.h"
#include "engine/store/store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/economy/currency_controller.h"
#include "game/economy/currency_manager.h"
#include "game/util/object_pool.h"

namespace zorvik {
namespace {

using CurrencyType = CurrencySaveController::CurrencyType;

// Drives a currency counter through the static events of CurrencyManager and checks what the
// player and the store get from it. The fixture builds the manager's data, a canvas and one gold
// counter in a scene; a test then starts the scene, raises events and moves time on. Results are
// read from the label's text, the stored preference and the active icons under the pool. An
// animated reward is stored at once but shows 1.8 s later, so many tests look just before and just
// after that moment. Data and counters must be set up before the scene starts, since the first
// frame shows the amount.
Template<GameObject> IconTemplate(const char* name) {
    return Template<GameObject>([name](Scene& scene, Transform* parent) -> GameObject& {
        GameObject& icon = scene.CreateGameObject(name, parent);
        RectTransform::Ensure(icon);
        icon.AddComponent<Image>();
        return icon;
    });
}

// The scene is a member, so it is destroyed after TearDown has closed the store.
class CurrencyControllerTest : public testing::Test {
protected:
    void SetUp() override {
        Store::OpenInMemory();
        Screen::Set(1080, 1920);
        // The icons scatter at random, so a fixed seed gives each test the same scatter on every
        // run.
        Random::Seed(3);
        CurrencyManager& manager =
            scene.CreateGameObject("Currency").AddComponent<CurrencyManager>();
        // Gold starts at 100, the figure the expected totals below are built on: 100 + 10 shows as
        // 110.
        manager.currencyData.Set(CurrencyType::Gold,
                                 {100, "", IconTemplate("CoinIcon"), "CoinIcon"});
        manager.currencyData.Set(CurrencyType::Gem, {5, "", IconTemplate("GemIcon"), "GemIcon"});
        // A start value other than 0 is set on purpose: a later test expects this currency to
        // begin at 0 all the same.
        manager.currencyData.Set(CurrencyType::InGameCurrency, {50, "", {}, ""});
        canvas = &scene.CreateGameObject("Canvas").AddComponent<Canvas>();
        counter = &MakeCounter(CurrencyType::Gold);
    }
    void TearDown() override {
        // The time scale outlives the scene. The pause test sets it to 0, and without this reset a
        // failed assertion there could leave later tests standing still.
        Time::SetTimeScale(1);
        Store::Close();
    }

    // A counter at the top right of the screen: its icon, its amount and the pool the icons come
    // from, whose origin is where they land.
    CurrencyController& MakeCounter(CurrencyType type) {
        GameObject& bar = scene.CreateGameObject("Counter", &canvas->transform);
        RectTransform::Ensure(bar).Place({1, 1}, {300, 100}, {-200, -100});
        auto& made = bar.AddComponent<CurrencyController>();
        made.currencyType = type;
        GameObject& label = scene.CreateGameObject("Amount", &bar.transform);
        RectTransform::Ensure(label);
        made.currencyText = &label.AddComponent<Text>();
        GameObject& icon = scene.CreateGameObject("Icon", &bar.transform);
        RectTransform::Ensure(icon).Place({0, 0.5f}, {80, 80}, {40, 0});
        made.currencyIcon = &icon.AddComponent<Image>();
        auto& pool = icon.AddComponent<ObjectPool>();
        // Icons become children of the counter's icon, so their local position is measured from it
        // and a landed icon sits at (0, 0, 0).
        pool.poolParent = &icon.transform;
        // Named differently from the gold template, so a test can tell that the counter has
        // swapped in the currency's own icon.
        pool.poolObject = IconTemplate("Placeholder");
        made.currencyPool = &pool;
        return made;
    }

    // Runs the first frame as well as the start. Tests about events heard before that frame call
    // scene.Start() alone and step later.
    void StartScene() {
        scene.Start();
        scene.Step(1.0f / 60);
    }

    std::string Shown() const { return counter->currencyText->text; }
    // Falls back to -1, which no test here stores, so -1 means that the key was never written.
    int Stored() const { return PlayerPrefs::GetInt("GoldCurrency", -1); }
    // Icons back in the pool stay as inactive children, so the active ones are those in flight.
    // They come in child order, which the scatter test relies on to find the last one.
    std::vector<GameObject*> FlyingIcons() const {
        std::vector<GameObject*> icons;
        for (Transform* child : counter->currencyPool->transform.Children())
            if (child->gameObject.IsActiveSelf()) icons.push_back(&child->gameObject);
        return icons;
    }

    Scene scene;
    Canvas* canvas = nullptr;
    CurrencyController* counter = nullptr;
};

TEST_F(CurrencyControllerTest, FirstFrameShowsTheStartValueAndTakesTheCurrencysIconTemplate) {
    StartScene();
    EXPECT_EQ(Shown(), "100");
    EXPECT_EQ(Stored(), -1) << "showing writes nothing";
    GameObject* icon = counter->currencyPool->GetObjectFromPool();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->name, "CoinIcon");
}

// The flight only shows what is saved: a game closed mid-flight keeps the reward.
TEST_F(CurrencyControllerTest, AnEarnedAmountIsStoredAtOnceAndShowsWhenTheFlightIsOver) {
    StartScene();
    CurrencyManager::OnCurrencyEarned(CurrencyType::Gold, Vec2(0.5f, 0.5f), 10, 10);
    EXPECT_EQ(FlyingIcons().size(), 10u);
    EXPECT_EQ(Stored(), 110);
    EXPECT_EQ(counter->CurrencyAmount(), 110);
    // The flight lasts 1.8 s: at 1.79 s the old amount still shows, at 1.81 s the new one does.
    scene.Advance(1.79f);
    EXPECT_EQ(Shown(), "100");
    scene.Advance(0.02f);
    EXPECT_EQ(Shown(), "110");
    EXPECT_EQ(Stored(), 110);
}

// A won level's gold is paid with the win; its screen flies the coins later, which must neither
// pay again nor show the amount twice.
TEST_F(CurrencyControllerTest, AFlightOfGoldPaidEarlierOnlyShowsItArrive) {
    StartScene();
    // Stores the 10 now but holds back the label. The flight raised below then brings the shown
    // amount level with the stored one, so 110 must not turn into 120.
    counter->AddCurrencyShownLater(10);
    EXPECT_EQ(Stored(), 110);
    EXPECT_EQ(Shown(), "100");
    CurrencyManager::OnCurrencyFlown(CurrencyType::Gold, Vec2(0.5f, 0.5f), 4, 10);
    EXPECT_EQ(FlyingIcons().size(), 4u);
    EXPECT_EQ(Shown(), "100");
    scene.Advance(1.79f);
    EXPECT_EQ(Shown(), "100");
    scene.Advance(0.02f);
    EXPECT_EQ(Shown(), "110");
    EXPECT_EQ(Stored(), 110);
    // The last icons land slightly after the amount shows. Without this wait, gold icons still in
    // the air would be counted in the gem check.
    scene.Advance(0.1f);
    CurrencyManager::OnCurrencyFlown(CurrencyType::Gem, Vec2(0.5f, 0.5f), 4, 10);
    EXPECT_TRUE(FlyingIcons().empty()) << "another currency's flight is not this counter's";
}

TEST_F(CurrencyControllerTest, IconsScatterFromTheRewardPointLandOnTheIconAndGoBackToThePool) {
    StartScene();
    const Transform& frame = counter->currencyPool->transform;
    // The reward point is a fraction of the screen: (0.5, 0.5) of 1080 by 1920 is pixel (540,
    // 960). It is turned into the pool's frame to compare with the icons' local positions.
    const Vec3 centre = frame.InverseTransformPoint({540, 960, 0});
    CurrencyManager::OnCurrencyEarned(CurrencyType::Gold, Vec2(0.5f, 0.5f), 3, 3);
    const std::vector<GameObject*> icons = FlyingIcons();
    ASSERT_EQ(icons.size(), 3u);
    for (GameObject* icon : icons)
        EXPECT_TRUE(Approximately(icon->transform.LocalPosition(), Vec3(centre.x, centre.y, 0)));

    scene.Advance(0.5f + 0.02f + 0.01f);  // every icon has scattered
    for (GameObject* icon : icons) {
        const Vec3 offset = icon->transform.LocalPosition() - Vec3(centre.x, centre.y, 0);
        // Icons may scatter up to 500 units from the reward point; the extra 0.5 allows for
        // rounding.
        EXPECT_LE(glm::length(offset), 500.0f + 0.5f);
        EXPECT_NEAR(offset.z, 0, 1e-4f);
    }
    // Takes off the 0.53 s already run, so the clock stands at 1.5 s since the reward.
    scene.Advance(1.5f - 0.53f);
    for (GameObject* icon : icons)
        EXPECT_TRUE(Approximately(icon->transform.LocalScale(), Vec3(0.4f))) << "shrunk by 1.5 s";

    // The last icon starts 0.02 s late, so it lands 0.02 s after the amount is added.
    scene.Advance(1.8f + 0.015f - 1.5f);
    // At 1.815 s two icons are home, while the third is due at 1.82 s.
    EXPECT_EQ(counter->currencyPool->IdleCount(), 2);
    EXPECT_TRUE(icons[2]->IsActiveSelf());
    scene.Advance(0.01f);
    EXPECT_EQ(counter->currencyPool->IdleCount(), 3);
    for (GameObject* icon : icons) EXPECT_FALSE(icon->IsActiveSelf());
    // The pointers still hold after landing because the pool switches icons off and keeps them.
    EXPECT_TRUE(Approximately(icons[0]->transform.LocalPosition(), Vec3(0, 0, 0)));
}

TEST_F(CurrencyControllerTest, WhilePausedNeitherIconsNorTheAddMove) {
    StartScene();
    Time::SetTimeScale(0);
    CurrencyManager::OnCurrencyEarned(CurrencyType::Gold, Vec2(0.2f, 0.3f), 5, 25);
    const Vec3 before = FlyingIcons()[0]->transform.LocalPosition();
    scene.Advance(5.0f);
    EXPECT_EQ(Shown(), "100");
    EXPECT_TRUE(Approximately(FlyingIcons()[0]->transform.LocalPosition(), before));
    // None of the 5 s spent paused counts, so the full 1.8 s is still to run from here.
    Time::SetTimeScale(1);
    scene.Advance(1.79f);
    EXPECT_EQ(Shown(), "100");
    scene.Advance(0.02f);
    EXPECT_EQ(Shown(), "125");
}

TEST_F(CurrencyControllerTest, EventsOfAnotherCurrencyLeaveTheCounterUntouched) {
    StartScene();
    // Goes through the viewport, world and plain forms of the earned event, then a spend, as the
    // counter has to check the currency in each handler.
    CurrencyManager::OnCurrencyEarned(CurrencyType::Gem, Vec2(0.5f, 0.5f), 10, 10);
    CurrencyManager::OnCurrencyEarned(CurrencyType::Gem, Vec3(0, 0, 0), 10, 10);
    CurrencyManager::OnCurrencyEarned(CurrencyType::Gem, 10);
    CurrencyManager::OnCurrencySpent(CurrencyType::LeaderboardPoint, 10);
    EXPECT_TRUE(FlyingIcons().empty());
    // Longer than a flight, so an amount wrongly queued would have shown by now.
    scene.Advance(3.0f);
    EXPECT_EQ(Shown(), "100");
    EXPECT_TRUE(PlayerPrefs::Keys().empty()) << "no gem counter, so no gem amount is written";
}

TEST_F(CurrencyControllerTest, SpendAndPlainEarnShowAndStoreAtOnceEvenBelowZero) {
    StartScene();
    CurrencyManager::OnCurrencySpent(CurrencyType::Gold, 50);
    EXPECT_EQ(Shown(), "50");
    EXPECT_EQ(Stored(), 50);
    CurrencyManager::OnCurrencyEarned(CurrencyType::Gold, 1450);
    EXPECT_EQ(Shown(), "1.5K");
    EXPECT_EQ(Stored(), 1500);
    // 1500 - 1600 = -100: a negative amount is taken as it is and the total is not held at zero.
    counter->AddCurrencyNoAnim(-1600);
    EXPECT_EQ(Shown(), "-100");
    EXPECT_EQ(Stored(), -100);
}

TEST_F(CurrencyControllerTest, TotalsStopAtTheEndsOfTheRangeInsteadOfWrappingRound) {
    // Written before the scene starts so that the first frame picks it up in place of the start
    // value of 100.
    CurrencySaveController::SetCurrencyAmount(CurrencyType::Gold, INT_MAX - 5);
    StartScene();
    CurrencyManager::OnCurrencyEarned(CurrencyType::Gold, 10);
    EXPECT_EQ(Stored(), INT_MAX);
    EXPECT_EQ(Shown(), "2.15B");
    CurrencyManager::OnCurrencySpent(CurrencyType::Gold, INT_MIN);  // taking off -2^31 adds it
    EXPECT_EQ(Stored(), INT_MAX);
    counter->AddCurrencyNoAnim(INT_MIN);
    // The first call brings INT_MAX down to -1; the second would pass the lower end, so the total
    // stops at INT_MIN.
    counter->AddCurrencyNoAnim(INT_MIN);
    EXPECT_EQ(Stored(), INT_MIN);
    EXPECT_EQ(counter->CurrencyAmount(), INT_MIN);
}

TEST_F(CurrencyControllerTest, TwoQuickRewardsEachShowWhenTheirOwnFlightEnds) {
    StartScene();
    CurrencyManager::OnCurrencyEarned(CurrencyType::Gold, Vec2(0.5f, 0.5f), 5, 10);
    scene.Advance(0.5f);
    CurrencyManager::OnCurrencyEarned(CurrencyType::Gold, Vec2(0.5f, 0.5f), 5, 20);
    // The rewards start at 0 s and 0.5 s, so they are due at 1.8 s and 2.3 s. The checks fall at
    // 1.81, 2.29 and 2.31 s: 110, still 110, then 130.
    scene.Advance(1.31f);
    EXPECT_EQ(Shown(), "110");
    scene.Advance(0.48f);
    EXPECT_EQ(Shown(), "110");
    scene.Advance(0.02f);
    EXPECT_EQ(Shown(), "130");
    EXPECT_EQ(Stored(), 130);
}

TEST_F(CurrencyControllerTest, NoIconsStillShowsAfterTheFlightTime) {
    StartScene();
    // The amount is timed apart from the icons, so a flight with none must still add its 7.
    CurrencyManager::OnCurrencyEarned(CurrencyType::Gold, Vec2(0.5f, 0.5f), 0, 7);
    EXPECT_TRUE(FlyingIcons().empty());
    scene.Advance(1.79f);
    EXPECT_EQ(Shown(), "100");
    scene.Advance(0.02f);
    EXPECT_EQ(Shown(), "107");
}

TEST_F(CurrencyControllerTest, WorldRewardFliesFromWhereTheCameraSeesIt) {
    GameObject& eye = scene.CreateGameObject("Camera");
    eye.transform.SetLocalPosition({0, 0, -10});
    Camera& camera = eye.AddComponent<Camera>();
    StartScene();
    const Vec3 world{2, 1, 0};
    const Vec3 screen = camera.WorldToScreenPoint(world);
    // Depth is dropped: the icons fly in the canvas plane, from the pixel at which the camera sees
    // the point.
    const Vec3 start =
        counter->currencyPool->transform.InverseTransformPoint({screen.x, screen.y, 0});
    CurrencyManager::OnCurrencyEarned(CurrencyType::Gold, world, 2, 40);
    const std::vector<GameObject*> icons = FlyingIcons();
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_TRUE(Approximately(icons[0]->transform.LocalPosition(), Vec3(start.x, start.y, 0)));
    scene.Advance(1.6f);
    // A world reward shrinks its icons to 0.3, where the viewport flight above goes to 0.4.
    EXPECT_TRUE(Approximately(icons[0]->transform.LocalScale(), Vec3(0.3f)));
    scene.Advance(0.21f);
    EXPECT_EQ(Shown(), "140");
}

TEST_F(CurrencyControllerTest, ASpendHeardBeforeTheFirstFrameStartsFromTheStoredAmount) {
    // Differs from the start value of 100, so the result shows which one was used: 80 - 30 = 50,
    // not 70.
    CurrencySaveController::SetCurrencyAmount(CurrencyType::Gold, 80);
    scene.Start();  // awake and listening, first frame still to come
    CurrencyManager::OnCurrencySpent(CurrencyType::Gold, 30);
    EXPECT_EQ(Stored(), 50) << "not 0 - 30";
    scene.Step(1.0f / 60);
    EXPECT_EQ(Shown(), "50");
}

TEST_F(CurrencyControllerTest, AnInGameRewardHeardBeforeTheFirstFrameIsKeptThroughIt) {
    // A second counter beside the gold one; both hear every event and each keeps to its own
    // currency.
    CurrencyController& coins = MakeCounter(CurrencyType::InGameCurrency);
    scene.Start();  // awake and listening, first frame still to come
    CurrencyManager::OnCurrencyEarned(CurrencyType::InGameCurrency, 12);
    scene.Step(1.0f / 60);
    // Nothing is stored for this currency, so the first frame has nothing to read it back from.
    EXPECT_EQ(coins.CurrencyAmount(), 12);
    EXPECT_EQ(coins.currencyText->text, "12");
}

TEST_F(CurrencyControllerTest, InGameCurrencyStartsFromZeroAndIsNeverStored) {
    CurrencyController& coins = MakeCounter(CurrencyType::InGameCurrency);
    StartScene();
    EXPECT_EQ(coins.CurrencyAmount(), 0) << "its start value is not used: it is never stored";
    CurrencyManager::OnCurrencyEarned(CurrencyType::InGameCurrency, 12);
    EXPECT_EQ(coins.currencyText->text, "12");
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
}

TEST_F(CurrencyControllerTest, ADestroyedCounterStopsListeningAndKeepsWhatItWasGiven) {
    StartScene();
    CurrencyManager::OnCurrencyEarned(CurrencyType::Gold, Vec2(0.5f, 0.5f), 2, 10);
    // The counter goes in mid-flight, and the fixture's pointer to it must not be used after this
    // line.
    scene.DestroyImmediate(counter->gameObject);
    // Nobody is left to hear this spend, so the stored 110 must not drop to 100.
    CurrencyManager::OnCurrencySpent(CurrencyType::Gold, 10);
    scene.Advance(2.0f);
    EXPECT_EQ(Stored(), 110) << "the reward was stored when it was earned";
    EXPECT_EQ(CurrencyManager::CurrencySpent.Count(), 0u);
}

}  // namespace
}  // namespace zorvik
