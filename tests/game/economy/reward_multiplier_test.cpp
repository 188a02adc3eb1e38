// The reward multiplier: the arrow's angle to segment table, the claimed amounts, and the widget's
// timeline from opening to the return to the menu, checked on both sides of each moment.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/core/core.h"
#include "engine/store/player_prefs.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_controller.h"
#include "game/core/player_pref_keys.h"
#include "game/economy/currency_controller.h"
#include "game/economy/currency_manager.h"
#include "game/economy/reward_multiplier.h"
#include "game/economy/reward_multiplier_item.h"
#include "game/ui/extension_method.h"

namespace zorvik {
namespace {

using CurrencyType = CurrencySaveController::CurrencyType;

// Tests the multiplier widget from its pure functions up to a whole claim. Tables check how an
// angle picks a segment and how a multiplier and a base give a reward; the fixture then builds a
// scene in which the widget, the gold counter and the game manager work together. A test fills and
// opens the widget, steps the scene to a moment of the swing, claims or skips, and reads the gold,
// the labels and the game state. The stored gold, the total and the amount shown are read
// separately, because they change at different times.
int g_clicks = 0;

struct AngleCase {
    float angle;
    int segment;  // -1: outside every segment
};

class SegmentAtTest : public testing::TestWithParam<AngleCase> {};

TEST_P(SegmentAtTest, PicksTheSegmentUnderTheArrow) {
    const auto segment = RewardMultiplier::SegmentAt(GetParam().angle);
    // An angle outside every segment gives an empty result, which becomes -1 here to match the
    // table.
    EXPECT_EQ(segment.value_or(-1), GetParam().segment) << "at " << GetParam().angle << " degrees";
}

// Positive angles lead to the lower indices. Each limit belongs to the segment nearer the middle:
// 12 is still segment 2, 40 still segment 1, and 50 still segment 0, while 50.01 has none. NaN has
// none either.
INSTANTIATE_TEST_SUITE_P(Angles, SegmentAtTest,
                         testing::Values(AngleCase{0, 2}, AngleCase{12, 2}, AngleCase{-12, 2},
                                         AngleCase{11.9f, 2}, AngleCase{12.5f, 1}, AngleCase{40, 1},
                                         AngleCase{40.01f, 0}, AngleCase{50, 0},
                                         AngleCase{-12.5f, 3}, AngleCase{-40, 3},
                                         AngleCase{-40.01f, 4}, AngleCase{-50, 4},
                                         AngleCase{50.01f, -1}, AngleCase{-50.5f, -1},
                                         AngleCase{180, -1}, AngleCase{NAN, -1}));

struct RewardCase {
    float multiplier;
    int base;
    int reward;
};

class MultipliedRewardTest : public testing::TestWithParam<RewardCase> {};

TEST_P(MultipliedRewardTest, IsTheDecimalProductTruncated) {
    const RewardCase& c = GetParam();
    EXPECT_EQ(RewardMultiplier::MultipliedReward(c.multiplier, c.base), c.reward)
        << c.multiplier << " x " << c.base;
}

// Truncation gives 133 for 1.337 x 100 and 50 for 0.5 x 101. The float nearest 2.3 is slightly
// below it, so a plain product cut to an integer could pay 229; the reward must be 230. A product
// too large for an int stops at INT_MAX, and an infinite multiplier pays 0.
INSTANTIATE_TEST_SUITE_P(
    Rewards, MultipliedRewardTest,
    testing::Values(RewardCase{1.5f, 100, 150}, RewardCase{2.25f, 100, 225},
                    RewardCase{2, 100, 200}, RewardCase{1.337f, 100, 133},
                    RewardCase{0.5f, 101, 50},
                    // a float a hair below the written value still pays the written value
                    RewardCase{2.3f, 100, 230}, RewardCase{1.15f, 100, 115},
                    RewardCase{-1.5f, 100, -150}, RewardCase{3, 0, 0},
                    RewardCase{1e12f, 100, INT_MAX}, RewardCase{INFINITY, 100, 0}));

TEST(RewardMultiplierItemTest, LabelsTheMultiplierInItsShortestForm) {
    // No decimal point or trailing zeros for a whole multiplier.
    EXPECT_EQ(RewardMultiplierItem::MultiplierText(2), "2X");
    EXPECT_EQ(RewardMultiplierItem::MultiplierText(1.5f), "1.5X");
    EXPECT_EQ(RewardMultiplierItem::MultiplierText(2.25f), "2.25X");
}

// A success screen's worth of scene: the game manager and gameplay controller, the gold counter
// they hold, and the widget with every part wired.
class RewardMultiplierTest : public testing::Test {
protected:
    void SetUp() override {
        // A fresh store for each test, opened before the components exist, so no gold or claim
        // flag carries over from an earlier one.
        Store::OpenInMemory();
        GameObject& game = scene.CreateGameObject("Game");
        manager = &game.AddComponent<GameManager>();
        gameplay = &game.AddComponent<GameplayController>();
        manager->gameplayController = gameplay;
        // The player starts with 100 gold, which happens to equal the base reward; the sums in the
        // tests keep the two apart.
        game.AddComponent<CurrencyManager>().currencyData.Set(CurrencyType::Gold,
                                                              {100, "", {}, ""});

        Canvas& canvas = scene.CreateGameObject("Canvas").AddComponent<Canvas>();
        GameObject& bar = Widget("GoldCounter", canvas.transform);
        gold = &bar.AddComponent<CurrencyController>();
        gold->currencyText = &Widget("Amount", bar.transform).AddComponent<Text>();
        gameplay->mainCurrency = gold;

        GameObject& root = Widget("RewardMultiplier", canvas.transform);
        // A scale other than 1 shows that the opening pop returns to the widget's own scale.
        root.transform.SetLocalScale({2, 2, 2});
        widget = &root.AddComponent<RewardMultiplier>();
        // All five values differ, so the multiplier shown tells which segment the arrow is on.
        widget->rewardMultipliers = {5, 4, 3, 2, 1.5f};
        // Stays inside the 50 degree limit but goes past 40, so the swing crosses all five
        // segments.
        widget->rotateAngle = {48, -48};
        widget->arrow = &Widget("Arrow", root.transform).AddComponent<Image>();
        widget->rewardedIcon = &Widget("Rewarded", root.transform).AddComponent<Image>();
        widget->freeText = &Widget("Free", root.transform).AddComponent<Text>();
        widget->multiplierText = &Widget("Multiplier", root.transform).AddComponent<Text>();
        widget->goldEarned = &Widget("GoldEarned", root.transform).AddComponent<Text>();
        GameObject& claim = Widget("Claim", root.transform);
        claim.AddComponent<Image>();
        widget->claimButton = &claim.AddComponent<Button>();
        widget->claimButtonText = &Widget("ClaimLabel", claim.transform).AddComponent<Text>();
        GameObject& skip = Widget("Skip", root.transform);
        skip.AddComponent<Image>();
        widget->skipButton = &skip.AddComponent<Button>();
        widget->skipButtonText = &Widget("SkipLabel", skip.transform).AddComponent<Text>();
        for (int i = 0; i < 5; ++i) {
            GameObject& segment = Widget("Segment" + std::to_string(i), root.transform);
            auto& item = segment.AddComponent<RewardMultiplierItem>();
            item.multiplierText = &segment.AddComponent<Text>();
            widget->items.emplace_back(&item);
        }
        scene.Start();
        // After the start and this first frame the widget is hidden, its segments are labelled and
        // the manager is in the intro, which is where each test begins.
        scene.Step(1.0f / 60);
    }
    // Closes the store that SetUp opened, so the next test can open an empty one.
    void TearDown() override { Store::Close(); }

    GameObject& Widget(const std::string& name, Transform& parent) {
        GameObject& object = scene.CreateGameObject(name, &parent);
        RectTransform::Ensure(object);
        return object;
    }

    // Opens the widget as the success screen does and waits for the swing to begin.
    void Open() {
        // The contents are filled in before the opening animation starts, in the same order as in
        // the tests that don't use this helper.
        widget->FillData();
        widget->AnimateOpen();
        // The pop takes 0.4 s and the swing starts after it, so the arrow has been moving for
        // about 0.05 s on return.
        scene.Advance(0.45f);
    }

    float ArrowAngle() const {
        const float z = widget->arrow->transform.LocalEulerAngles().z;
        // Angles above 180 are read as negative, to match the signs SegmentAt expects: 312 becomes
        // -48.
        return z > 180 ? z - 360 : z;
    }
    bool WidgetShown() const { return widget->gameObject.IsActiveSelf(); }
    std::string Shown(const Ref<Text>& text) const { return text->text; }

    Scene scene;
    GameManager* manager = nullptr;
    GameplayController* gameplay = nullptr;
    CurrencyController* gold = nullptr;
    RewardMultiplier* widget = nullptr;
};

TEST_F(RewardMultiplierTest, WaitsHiddenWithItsSegmentsLabelled) {
    EXPECT_FALSE(WidgetShown());
    const char* expected[] = {"5X", "4X", "3X", "2X", "1.5X"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(widget->items[std::size_t(i)]->multiplierText->text, expected[i]);
    EXPECT_EQ(manager->CurrentGameState(), GameState::Intro);
}

TEST_F(RewardMultiplierTest, OpeningPopsTheWidgetThenTheClaimButtonThenStartsTheSwing) {
    widget->FillData();
    EXPECT_EQ(Shown(widget->goldEarned), "100");
    widget->AnimateOpen();
    EXPECT_TRUE(WidgetShown());
    EXPECT_EQ(widget->transform.LocalScale(), Vec3(0, 0, 0));
    EXPECT_EQ(widget->claimButton->transform.LocalScale(), Vec3(0, 0, 0));
    EXPECT_NEAR(ArrowAngle(), 48, 1e-3f);

    // The card pops until 0.4 s, and the claim button follows from there until 0.7 s. The steps
    // stop at 0.39, 0.43, 0.68 and 0.72 s, one on each side of both moments.
    scene.Advance(0.39f);
    EXPECT_FALSE(widget->IsSwinging());
    EXPECT_EQ(widget->claimButton->transform.LocalScale(), Vec3(0, 0, 0)) << "waits for the pop";
    scene.Advance(0.04f);
    EXPECT_TRUE(Approximately(widget->transform.LocalScale(), Vec3(2, 2, 2)));
    EXPECT_TRUE(widget->IsSwinging());
    scene.Advance(0.7f - 0.43f - 0.02f);
    EXPECT_LT(widget->claimButton->transform.LocalScale().x, 1.0f);
    scene.Advance(0.04f);
    EXPECT_TRUE(Approximately(widget->claimButton->transform.LocalScale(), Vec3(1, 1, 1)));
}

TEST_F(RewardMultiplierTest, SkipButtonStaysHiddenForTwoSecondsThenFadesIn) {
    widget->FillData();
    widget->AnimateOpen();
    EXPECT_FALSE(widget->skipButton->gameObject.IsActiveSelf());
    EXPECT_EQ(widget->skipButtonText->color.a, 0);
    // The skip button is due at 2 s after opening; the steps stop at 1.99 and 2.02 s.
    scene.Advance(1.99f);
    EXPECT_FALSE(widget->skipButton->gameObject.IsActiveSelf());
    scene.Advance(0.03f);
    EXPECT_TRUE(widget->skipButton->gameObject.IsActiveSelf());
    EXPECT_LT(widget->skipButtonText->color.a, 0.1f);
    // Reaches 3.02 s, by which time the one-second fade that began at 2 s is complete.
    scene.Advance(1.0f);
    EXPECT_NEAR(widget->skipButtonText->color.a, 1.0f, 1e-4f);
}

TEST_F(RewardMultiplierTest, EveryFrameOfTheSwingShowsTheSegmentUnderTheArrow) {
    Open();
    // The swing starts at 48 degrees, over the first segment, whose multiplier is 5.
    float lastMultiplier = 5;
    float lowest = 0, highest = 0;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        scene.Step(1.0f / 60);
        const float angle = ArrowAngle();
        lowest = std::min(lowest, angle);
        highest = std::max(highest, angle);
        const auto segment = RewardMultiplier::SegmentAt(angle);
        // On a frame with no segment under the arrow, the widget must keep the previous
        // multiplier, so the expected value is carried along in the same way.
        const float expected =
            segment ? widget->rewardMultipliers[std::size_t(*segment)] : lastMultiplier;
        ASSERT_EQ(widget->Multiplier(), expected) << "at " << angle << " degrees";
        ASSERT_EQ(Shown(widget->multiplierText), RewardMultiplierItem::MultiplierText(expected));
        ASSERT_EQ(Shown(widget->claimButtonText),
                  std::to_string(RewardMultiplier::MultipliedReward(expected, 100)));
        lastMultiplier = expected;
    }
    EXPECT_NEAR(lowest, -48, 0.5f) << "swings to the far end";
    EXPECT_NEAR(highest, 48, 0.5f) << "and back";
}

// On the way from 70 to -70 the arrow leaves the segments past -50. The fifth segment was the last
// one crossed, so its 1.5 must stay.
TEST_F(RewardMultiplierTest, BeyondFiftyDegreesTheMultiplierKeepsItsLastValue) {
    widget->rotateAngle = {70, -70};
    Open();
    bool sawOutside = false;
    for (int frame = 0; frame < 60 * 3; ++frame) {
        scene.Step(1.0f / 60);
        if (ArrowAngle() < -50) {
            sawOutside = true;
            ASSERT_EQ(widget->Multiplier(), 1.5f) << "the last segment passed was the fifth";
        }
    }
    // Without this check the test would also pass if the arrow never went beyond -50 and the loop
    // compared nothing.
    EXPECT_TRUE(sawOutside);
}

// The base of 100 is the won level's and was paid with the win; a claim pays the extra, and the
// card stays to count it up while its coins fly into the counter.
TEST_F(RewardMultiplierTest, AClaimPaysAtOnceAndCountsUpOnTheCardWhileItsCoinsFlyIn) {
    Open();
    // Half a sweep in, the arrow is near the middle: the third segment, three times.
    for (int frame = 0; frame < 300 && !(std::abs(ArrowAngle()) <= 12); ++frame)
        scene.Step(1.0f / 60);
    // The loop above gives up after 300 frames, so this confirms that the arrow did reach the
    // middle segment before the claim.
    ASSERT_EQ(widget->Multiplier(), 3);
    widget->claimButton->onClick.Raise();
    // The 100 already held, plus three times the base, less the base paid with the win: 300.
    EXPECT_EQ(gold->CurrencyAmount(), 100 + 300 - 100);
    EXPECT_EQ(PlayerPrefs::GetInt("GoldCurrency", -1), 300) << "stored at once";
    // The total and the stored value are already 300; only the displayed number lags behind.
    EXPECT_EQ(gold->ShownAmount(), 100) << "the counter waits for the coins";
    EXPECT_TRUE(PlayerPrefKeys::GetDidClaimRewardMultiplier());
    EXPECT_TRUE(WidgetShown()) << "the card stays for its count-up";
    EXPECT_FALSE(widget->IsSwinging());
    EXPECT_FALSE(widget->claimButton->IsInteractable());

    scene.Advance(0.25f);
    // Halfway through a 0.5 s count from 100 to 300. One frame is worth about 7, so a tolerance of
    // 8 allows for one frame either way.
    EXPECT_NEAR(std::stoi(Shown(widget->goldEarned)), 200, 8) << "counting linearly from 100";
    scene.Advance(0.27f);
    EXPECT_EQ(Shown(widget->goldEarned), "300");
    // The coins land 1.8 s after the claim. This stops at 1.77 s and the next step at 1.83 s.
    scene.Advance(1.8f - 0.52f - 0.03f);
    EXPECT_EQ(gold->ShownAmount(), 100) << "still flying";
    scene.Advance(0.06f);
    EXPECT_EQ(gold->ShownAmount(), 300) << "landed";
    // The return to the menu is due at 2.2 s, 0.4 s after the landing; the steps stop at 2.17 and
    // 2.23 s.
    scene.Advance(2.2f - 1.83f - 0.03f);
    EXPECT_EQ(manager->CurrentGameState(), GameState::Intro);
    scene.Advance(0.06f);
    EXPECT_EQ(manager->CurrentGameState(), GameState::Menu) << "once the coins are in";
    EXPECT_FALSE(WidgetShown());
}

// Before the swing starts, while the card pops open, the labels already read the needle.
TEST_F(RewardMultiplierTest, TheLabelsAgreeWithTheNeedleFromTheFirstFrameOfTheOpening) {
    // Starts over the fourth segment instead of the first, so the right label is 2X and a leftover
    // 5X would be noticed.
    widget->rotateAngle = {-30, 30};
    widget->multiplierText->text = "5X";  // left over from an earlier open
    widget->FillData();
    widget->AnimateOpen();
    // Thirty frames are 0.5 s: the 0.4 s pop and then the first 0.1 s of the swing.
    for (int frame = 0; frame < 30; ++frame) {
        const auto segment = RewardMultiplier::SegmentAt(ArrowAngle());
        ASSERT_TRUE(segment);
        const float under = widget->rewardMultipliers[std::size_t(*segment)];
        ASSERT_EQ(Shown(widget->multiplierText), RewardMultiplierItem::MultiplierText(under))
            << "frame " << frame << " at " << ArrowAngle() << " degrees";
        ASSERT_EQ(Shown(widget->claimButtonText),
                  std::to_string(RewardMultiplier::MultipliedReward(under, 100)));
        scene.Step(1.0f / 60);
    }
}

// The first claim settles the matter. A second claim, a skip and a later tap on the button must
// all leave the gold as it is, even though the card is still open for its count-up.
TEST_F(RewardMultiplierTest, ASecondTapCannotClaimTwice) {
    Open();
    widget->ClaimReward();
    widget->ClaimReward();
    widget->SkipReward();
    scene.Advance(0.5f);
    widget->claimButton->onClick.Raise();
    // The claim stopped the swing, so Multiplier still returns the value that was paid. With 5,
    // for instance, the total would be 100 + 500 - 100 = 500.
    EXPECT_EQ(gold->CurrencyAmount(),
              100 + RewardMultiplier::MultipliedReward(widget->Multiplier(), 100) - 100);
}

// The base was paid with the win: skipping it adds nothing and takes nothing.
TEST_F(RewardMultiplierTest, SkipLeavesTheBaseAsPaidAndReturnsAtOnceWithoutCountingAsAClaim) {
    Open();
    // With the 0.45 s spent in Open this passes the 2 s mark, so the skip button is already
    // showing.
    scene.Advance(2.1f);
    widget->skipButton->onClick.Raise();
    EXPECT_EQ(gold->CurrencyAmount(), 100);
    // The default of -1 comes back because the key was never written, even though the counter
    // holds 100.
    EXPECT_EQ(PlayerPrefs::GetInt("GoldCurrency", -1), -1) << "nothing to store";
    EXPECT_EQ(manager->CurrentGameState(), GameState::Menu);
    EXPECT_FALSE(WidgetShown());
    EXPECT_FALSE(widget->IsSwinging());
    EXPECT_FALSE(PlayerPrefKeys::GetDidClaimRewardMultiplier());
}

// The label depends on the stored claim flag, not on how often the widget was opened: opening and
// skipping leaves it on, and a claim replaces it with the rewarded icon from the next opening.
TEST_F(RewardMultiplierTest, TheFreeLabelShowsOnlyBeforeTheFirstClaimEver) {
    Open();
    EXPECT_TRUE(widget->freeText->IsEnabled());
    EXPECT_FALSE(widget->rewardedIcon->IsEnabled());
    widget->SkipReward();

    Open();
    EXPECT_TRUE(widget->freeText->IsEnabled()) << "a skip is not a claim";
    widget->ClaimReward();
    // Lets the count-up and the coins finish, 1.8 s after the claim, before the widget is opened
    // again.
    scene.Advance(2.0f);

    Open();
    EXPECT_FALSE(widget->freeText->IsEnabled());
    EXPECT_TRUE(widget->rewardedIcon->IsEnabled());
}

// A plain function, so that the same address can be given to Subscribe and later to Unsubscribe.
void CountClick() {
    ++g_clicks;
}

TEST_F(RewardMultiplierTest, BothButtonsPlayTheSharedClick) {
    // The counter is global and would keep its value if the tests were repeated in one process.
    g_clicks = 0;
    ExtensionMethod::OnButtonClicked.Subscribe(&CountClick);
    Open();
    widget->claimButton->onClick.Raise();
    EXPECT_EQ(g_clicks, 1);
    // The claim took the button out of use and stopped the swing, so the widget is opened afresh
    // before the skip is tried.
    Open();
    scene.Advance(2.1f);
    widget->skipButton->onClick.Raise();
    EXPECT_EQ(g_clicks, 2);
    // The event is static and outlives this test; a handler left in place would go on counting
    // clicks in later ones.
    ExtensionMethod::OnButtonClicked.Unsubscribe(&CountClick);
}

TEST_F(RewardMultiplierTest, WithoutAMainCounterTheGoldStillReachesTheGoldCounter) {
    // The gold counter still exists in the scene; only the gameplay controller's reference to it
    // is gone.
    gameplay->mainCurrency = nullptr;
    Open();
    for (int frame = 0; frame < 300 && !(std::abs(ArrowAngle()) <= 12); ++frame)
        scene.Step(1.0f / 60);
    // Created just before the claim, so that the single expected message is the one the claim
    // causes.
    LogCapture log;
    widget->ClaimReward();
    EXPECT_EQ(gold->CurrencyAmount(), 100 + 300 - 100);
    EXPECT_EQ(log.Count("no main gold counter"), 1);
}

// A multiplier below one would make a claim worth less than the base the win already paid.
TEST_F(RewardMultiplierTest, AClaimNeverTakesBackTheBase) {
    RewardMultiplierData data;
    // With the same value on every segment, the result doesn't depend on where the arrow stands.
    data.rewardMultipliers = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    widget->Apply(data);
    Open();
    scene.Advance(0.6f);
    ASSERT_EQ(widget->Multiplier(), 0.5f);
    widget->ClaimReward();
    // Half the base is 50, and 50 - 100 would take away 50; the extra must stop at 0 instead.
    EXPECT_EQ(gold->CurrencyAmount(), 100);
}

}  // namespace
}  // namespace zorvik
