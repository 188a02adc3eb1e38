// The retention pop-ups of the assembled game, drawn on the offscreen GL driver and checked where
// a player looks: at each widget's own place on the screen. The pictures are kept in the build
// tree (test-output/screenshots/retention_*.png).

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/core.h"
#include "engine/input/input_system.h"
#include "engine/platform/paths.h"
#include "engine/services/notifications.h"
#include "engine/store/player_prefs.h"
#include "engine/store/store.h"
#include "engine/ui/ui_theme.h"
#include "game/core/game_manager.h"
#include "game/economy/currency_controller.h"
#include "game/economy/currency_manager.h"
#include "game/economy/currency_panel.h"
#include "game/retention/daily_missions_controller.h"
#include "game/retention/login_rewards_controller.h"
#include "game/retention/notification_banner.h"
#include "game/retention/rate_us_panel.h"
#include "game/retention/wheel_controller.h"
#include "game/scene/main_scene.h"
#include "tests/game/scene/main_scene_gl_test.h"

namespace zorvik {
namespace {

namespace theme = ui::theme;
// Each test builds the whole game, brings it to the menu, opens a pop-up, steps until it has
// settled and keeps the drawn frame. The widgets' world bounds are then used directly as pixel
// rectangles of that frame, and the mean colour inside is compared with a theme colour within a
// tolerance. Frames taken before and after an action are compared at the same place. The clock is
// set to one moment, so waits and due notices do not depend on the day of the run.
const DateTime kNow = DateTime::Make(2025, 6, 2, 18, 30, 0);

class RetentionLookTest : public testing::MainSceneGlTest {
protected:
    void SetUp() override {
        MainSceneGlTest::SetUp();
        // A plain return from SetUp does not keep the test body from running, so each test looks
        // at platform again before it builds anything.
        if (!platform) return;
        Clock::Set(kNow);
    }
    void TearDown() override {
        MainSceneGlTest::TearDown();
        // The clock is shared by the whole process, so it goes back to system time even when no
        // platform was found.
        Clock::UseSystem();
    }

    MainScene Build(Scene& scene) {
        // The scene belongs to the test and must outlive the returned MainScene, whose members are
        // used as pointers into it.
        MainScene built = StartWholeGame(scene);
        // Drawn frames are slow on a software driver: the way to the menu in tenths of a second.
        for (int frame = 0; frame < 200 && built.gameManager->CurrentGameState() != GameState::Menu;
             ++frame)
            Step(scene, 1, 0.1f);
        Step(scene, 10, 0.1f);  // the fade opens on the menu
        return built;
    }

    // The mean colour of the screen within `rect` (screen pixels from the bottom left), shrunk
    // by `inset` on each side.
    static Rgba MeanIn(const FrameImage& image, const Rect& rect, float inset = 0) {
        // The sum is returned as it stands, all zeros, when no pixel was counted: for a rectangle
        // wholly off the image, or one that the inset shrinks to nothing.
        Rgba sum{0, 0, 0, 0};
        int count = 0;
        // The upper bound is left out. With y = 100, height 40 and inset 12 the rows run from 112
        // to 127.
        for (int y = int(rect.y + inset); y < int(rect.y + rect.height - inset); ++y)
            for (int x = int(rect.x + inset); x < int(rect.x + rect.width - inset); ++x) {
                // Pixels off the image are left out of the count as well as the sum, so a widget
                // partly off the screen gives the mean of its visible part.
                if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
                const Rgba c = image.At(x, y);
                sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
                ++count;
            }
        return count ? Rgba{sum.r / float(count), sum.g / float(count), sum.b / float(count), 1}
                     : sum;
    }
    static Rgba MeanAround(const FrameImage& image, const Vec2& point, float half) {
        // A half of 3 around (50, 80) reads columns 47 to 52 and rows 77 to 82, which is 36
        // pixels.
        return MeanIn(image, {point.x - half, point.y - half, 2 * half, 2 * half});
    }
    static Rect Bounds(Component& widget) {
        return RectTransform::Ensure(widget.gameObject).WorldBounds();
    }
    // Under EXPECT_FALSE a small tolerance asks for less: at 0.05, a little text on a cream ground
    // already moves the mean far enough to pass.
    static bool Near(const Rgba& a, const Rgba& b, float within = 0.15f) {
        return testing::ColorDistance(a, b) < within;
    }
};

TEST_F(RetentionLookTest, TheLoginRewardsShowTheWeekTheGlowingFirstCardAndThenTheWait) {
    if (!platform) return;
    Scene scene;
    MainScene game = Build(scene);
    LoginRewardsController& login = *game.retention.loginRewards;
    login.loginRewardsButton->onClick.Raise();
    Step(scene, 6, 0.1f);
    const FrameImage open = Keep("retention_login");
    LoginRewardItem& first = *login.RewardItems()[0];
    LoginRewardItem& last = *login.RewardItems().back();
    const Rect card = Bounds(*first.backgroundImage);
    // The rim of the glow shows just outside the first card, and not around the last.
    const Vec2 rimAt{card.Center().x, card.y + card.height + 3};
    // A half of 1 reads only 2 by 2 pixels, so the patch stays on the rim and does not take in the
    // card below it.
    EXPECT_TRUE(Near(MeanAround(open, rimAt, 1), theme::kYellow, 0.25f));
    const Rect lastCard = Bounds(*last.backgroundImage);
    EXPECT_FALSE(Near(MeanAround(open, {lastCard.Center().x, lastCard.y + lastCard.height + 3}, 1),
                      theme::kYellow, 0.25f));
    // The inset keeps the button's edge out of the mean, and the wide tolerance leaves room for
    // what is drawn over the green.
    EXPECT_TRUE(Near(MeanIn(open, Bounds(*login.claimButton), 12), theme::kGreen, 0.3f))
        << "the green claim button";

    login.claimButton->onClick.Raise();
    Step(scene, 6, 0.1f);
    const FrameImage claimed = Keep("retention_login_claimed");
    // Both means use the rectangle measured before the claim, so the difference comes from what is
    // drawn there and not from where it is read. The channels are summed, so the drop of 0.2 is
    // out of a possible 3.
    const Rgba before = MeanIn(open, card, 8), after = MeanIn(claimed, card, 8);
    EXPECT_LT(after.r + after.g + after.b, before.r + before.g + before.b - 0.2f)
        << "the claimed card is dimmed";
    EXPECT_TRUE(Near(MeanAround(claimed, card.Center(), 6), theme::kGreen, 0.3f))
        << "with the green tick over its coin";
    const Rgba wait = MeanIn(claimed, Bounds(*login.timeRemainingText));
    EXPECT_FALSE(Near(wait, theme::kCream, 0.05f)) << "the time to the next card is written there";
    EXPECT_FALSE(Near(MeanIn(claimed, Bounds(*login.claimButton), 12), theme::kGreen, 0.3f))
        << "no claim button while waiting";
}

TEST_F(RetentionLookTest, TheWheelIsDrawnSegmentBySegmentAndItsPinTurnsMidSpin) {
    if (!platform) return;
    Scene scene;
    MainScene game = Build(scene);
    WheelController& wheel = *game.retention.wheel;
    wheel.wheelButton->onClick.Raise();
    Step(scene, 6, 0.1f);
    const FrameImage still = Keep("retention_wheel");
    // Each segment's colour out by the rim, beside its gift, clear of its first spoke.
    const Rect disc =
        RectTransform::Ensure(wheel.pin->transform.Parent()->gameObject).WorldBounds();
    // The pin hangs from the disc, so the disc's centre is the point from which both the segments
    // and the pin are measured.
    const Vec2 centre = disc.Center();
    const float radius = disc.width * 0.5f;
    // These follow the order of wheel.angles: colours[i] is expected at angles[i], so changing the
    // order of one means changing the other.
    const Rgba colours[] = {theme::kRed,   theme::kYellow, theme::kBlue,
                            theme::kGreen, theme::kPurple, theme::kOrange};
    for (int i = 0; i < 6; ++i) {
        // Eight degrees past the segment's own angle, turned into radians for the sine and cosine.
        const float beside = (float(wheel.angles[i]) + 8.0f) * 3.14159265f / 180.0f;
        // Angles run counter-clockwise from straight up: 0 points to (0, 1) and 90 to (-1, 0). For
        // a segment at 0 and a radius of 100 the sample lies at 8 degrees, 78 pixels out, so about
        // 11 left of the centre and 77 above it.
        const Vec2 at = centre + Vec2(-std::sin(beside), std::cos(beside)) * (radius * 0.78f);
        EXPECT_TRUE(Near(MeanAround(still, at, 3), colours[i], 0.25f)) << "segment " << i;
    }
    EXPECT_TRUE(Near(MeanIn(still, Bounds(*wheel.spinButton), 14), theme::kGreen, 0.3f));

    wheel.spinButton->onClick.Raise();
    Step(scene, 18, 0.1f);  // about halfway through the four seconds
    const FrameImage spinning = Keep("retention_wheel_spin");
    EXPECT_TRUE(wheel.IsSpinning());
    // Read before the scene is stepped again, so that the angle belongs to the frame just kept.
    const float angle = wheel.pin->transform.LocalEulerAngles().z * 3.14159265f / 180.0f;
    // Just beyond the middle of the arrow's head, where it is widest.
    const Vec2 towards(-std::sin(angle), std::cos(angle));
    // Only the distance comes from the head's bounds; the direction comes from the pin's angle.
    // The white is therefore found only if the picture agrees with the transform. The six pixels
    // lead outwards from the middle of the head.
    const Vec2 head =
        centre +
        towards * (glm::length(RectTransform::Ensure(wheel.pin->transform.Find("Head")->gameObject)
                                   .WorldBounds()
                                   .Center() -
                               centre) +
                   6.0f);
    EXPECT_GT(MeanAround(spinning, head, 3).b, 0.85f) << "the white pin points where it turned";
    EXPECT_FALSE(Near(MeanIn(spinning, Bounds(*wheel.spinButton), 14), theme::kGreen, 0.3f))
        << "no spin button while it spins";

    // With the 1.8 s already stepped this makes 4.3 s, just past the end of the spin.
    Step(scene, 25, 0.1f);
    const FrameImage after = Keep("retention_wheel_after");
    EXPECT_FALSE(wheel.IsSpinning());
    EXPECT_TRUE(wheel.nextSpinTimeParent->IsActiveSelf());
    EXPECT_FALSE(Near(MeanIn(after, Bounds(*wheel.nextSpinTime)), theme::kCream, 0.05f))
        << "the wait for the next free spin is written under the button";
}

TEST_F(RetentionLookTest, TheMissionsShowTheirProgressAndGemsJoinTheBarOnceOwned) {
    if (!platform) return;
    Scene scene;
    MainScene game = Build(scene);
    CurrencyPanel* bar = scene.FindObjectOfType<CurrencyPanel>();
    ASSERT_NE(bar, nullptr);
    const Rect gemPill = Bounds(*bar->gemCurrencyController);
    const FrameImage menu = Keep("retention_menu");
    // The place of the gem counter before any gem is owned, kept as the ground to compare with
    // once gems have been earned.
    const Rgba sky = MeanIn(menu, gemPill, 10);

    // Gold earned shows on the gold mission's bar; gems show in the bar.
    CurrencyManager::OnCurrencyEarned(CurrencySaveController::CurrencyType::Gold, 125);
    CurrencyManager::OnCurrencyEarned(CurrencySaveController::CurrencyType::Gem, 7);
    game.retention.dailyMissions->dailyMissionsButton->onClick.Raise();
    Step(scene, 6, 0.1f);
    const FrameImage shot = Keep("retention_missions");
    DailyMissionItem& gold = *game.retention.dailyMissions->missionItems[1];
    const Rect barRect = Bounds(*gold.completionSlider);
    // 125 of 250 fills the left half. The empty sample runs from 55 to 95 per cent of the width,
    // clear of the fill's edge and of the bar's end: on a bar 200 wide, 0 to 100 is filled and 110
    // to 190 is empty.
    const Rect filled{barRect.x, barRect.y, barRect.width * 0.5f, barRect.height};
    const Rect empty{barRect.x + barRect.width * 0.55f, barRect.y, barRect.width * 0.4f,
                     barRect.height};
    EXPECT_TRUE(Near(MeanIn(shot, filled, 6), theme::kGreen, 0.35f)) << "half the bar filled";
    EXPECT_FALSE(Near(MeanIn(shot, empty, 6), theme::kGreen, 0.35f));
    EXPECT_EQ(gold.progressText->text, "125/250");
    const Rgba pill = MeanIn(shot, gemPill, 10);
    EXPECT_GT(testing::ColorDistance(pill, sky), 0.1f) << "the gem counter came up";
}

TEST_F(RetentionLookTest, TheRatingPromptShowsItsStarsAndTheBannerWhatFellDue) {
    if (!platform) return;
    // The channel and the notice go in before the game is built, so that its start already finds
    // them.
    Notifications::Channel channel;
    channel.id = "zorvik_1";
    Notifications::RegisterChannel(channel);
    // Its time is 17:30 against a clock standing at 18:30, so it is already due when the game
    // comes up.
    Notifications::Send({102, "zorvik_1", "Free Wheel is Ready", "Come back and get your reward",
                         "icon_0", "icon_1", kNow - TimeSpan::FromHours(1)});
    Scene scene;
    MainScene game = Build(scene);
    NotificationBanner& banner = *game.retention.notificationBanner;
    // Build runs a full second past the menu's arrival, so the banner must still be up after that.
    ASSERT_TRUE(banner.IsShowing());
    const FrameImage shown = Keep("retention_banner");
    const Rect card = Bounds(*banner.card);
    // Heights count from the bottom, so the card's lower edge must lie above 720.
    EXPECT_GT(card.y, 960 * 0.75f) << "at the top of the screen";
    // A strip low on the card and to the right, for the colour of the bare card; the title's own
    // rectangle is then checked to differ from it.
    EXPECT_TRUE(Near(MeanIn(shown, {card.x + card.width * 0.75f, card.y + 10, 40, 8}),
                     theme::kCream, 0.1f));
    EXPECT_FALSE(Near(MeanIn(shown, Bounds(*banner.titleText), 4), theme::kCream, 0.04f))
        << "with its title written on it";

    RateUsPanel& rating = *game.retention.rateUsPanel;
    // Opened directly, so no level has to be won first; only the look is checked here.
    rating.ShowPanel();
    Step(scene, 6, 0.1f);
    const FrameImage prompt = Keep("retention_rating");
    for (const auto& star : rating.starButtons)
        EXPECT_TRUE(Near(MeanAround(prompt, Bounds(*star).Center(), 4), Rgba::Hex(0xb9bccc), 0.3f))
            << "grey stars before a choice";
    // Index 3 is the fourth star. Checking it lit and index 4 unlit finds the exact border of the
    // choice.
    rating.starButtons[3]->onClick.Raise();
    Step(scene, 5);
    const FrameImage chosen = Keep("retention_rating_stars");
    EXPECT_TRUE(
        Near(MeanAround(chosen, Bounds(*rating.starButtons[3]).Center(), 4), theme::kYellow, 0.3f))
        << "lit up to the chosen star";
    EXPECT_FALSE(
        Near(MeanAround(chosen, Bounds(*rating.starButtons[4]).Center(), 4), theme::kYellow, 0.3f));
}

}  // namespace
}  // namespace zorvik
