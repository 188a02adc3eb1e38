// The wheel of fortune with a set clock: the free spin's timer and its 1-second rule, the pin's
// eased spin, the segment under the pin, and what a spin costs while the free one waits.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/store/player_prefs.h"
#include "engine/ui/ui_factory.h"
#include "game/core/event_manager.h"
#include "game/core/player_pref_keys.h"
#include "game/retention/retention_popups.h"
#include "game/retention/wheel_controller.h"
#include "tests/game/retention/retention_fixture.h"

namespace zorvik {
namespace {

using CurrencyType = CurrencySaveController::CurrencyType;
using GiftType = WheelData::GiftType;

// A table whose values can be told apart in a payout: the amounts rise from 10 to 80, and even
// segments pay gold while odd ones pay gems, so segment 3 pays 40 gems. The free spin comes back
// after 2 hours, and a spin before that costs 15 gems.
WheelData EightSegments() {
    WheelData data;
    data.freeSpinTime = {2, 0, 0};
    data.angles = {0, 45, 90, 135, 180, 225, 270, 315};
    for (int i = 0; i < 8; ++i)
        data.gifts.push_back({i % 2 ? GiftType::Gem : GiftType::Gold, 10 * (i + 1)});
    data.spinPrice = 15;
    return data;
}

// Builds the popup on the scene of the base fixture and drives two separate times: Run moves the
// scene's frames, which turn the pin, while After and Clock::Set move the date that the free
// spin's countdown reads. Requests for the ready notice are collected in a list.
class WheelTest : public testing::RetentionTest {
protected:
    void SetUp() override {
        RetentionTest::SetUp();
        // A fixed seed makes the spins land on the same segments in every run.
        Random::Seed(7);
        EventManager::FreeSpinReadyWhen.Subscribe(this, &requests,
                                                  [this](Vec3 when) { requests.push_back(when); });
    }
    void TearDown() override {
        // The event is reached statically and its handler captures this fixture, so it has to be
        // dropped, with the same owner and key, before the fixture goes.
        EventManager::FreeSpinReadyWhen.Unsubscribe(this, &requests);
        RetentionTest::TearDown();
    }
    WheelController& Build(const WheelData& data = EightSegments()) {
        Canvas& canvas = ui::CreateCanvas(scene);
        RectTransform& column = ui::CreatePanel(canvas.transform, "Column");
        // The menu button comes first because the popup's builder takes a reference to it; the
        // fixture owns it so that it outlives this call.
        button = std::make_unique<retention::MenuButton>(
            retention::BuildMenuButton(column, "WheelButton", "wheel", Rgba::White()));
        wheel = &retention::BuildWheelPopup(canvas.transform, data, menu, *button);
        // Start comes last, once the whole popup is in the scene.
        scene.Start();
        return *wheel;
    }
    // Game seconds in frames of 1/100 s.
    void Run(float seconds) { scene.Advance(seconds, 0.01f); }
    float Pin() const { return wheel->pin->transform.LocalEulerAngles().z; }
    // The pin's angle as a turn, so that 370 and 10 compare equal.
    static float Wrapped(float angle) {
        // fmod keeps the sign of its input, so -10 stays -10 here and becomes 350 on the next
        // line.
        const float a = std::fmod(angle, 360.0f);
        return a < 0 ? a + 360.0f : a;
    }
    std::string ButtonText() { return button->label.text; }
    void SetGems(int gems) { PlayerPrefs::SetInt("DiamondCurrency", gems); }

    std::unique_ptr<retention::MenuButton> button;
    WheelController* wheel = nullptr;
    std::vector<Vec3> requests;
};

TEST_F(WheelTest, TheFreeSpinComesBackWhenAtMostOneSecondIsLeft) {
    Build();
    Tick();
    EXPECT_TRUE(wheel->IsFreeSpinReady()) << "ready at the first tick of a fresh install";
    EXPECT_EQ(ButtonText(), "Free");
    EXPECT_EQ(wheel->spinButtonText->text, "Free");
    EXPECT_TRUE(wheel->freeText->IsActiveSelf());
    EXPECT_FALSE(wheel->rwIcon->IsActiveSelf());
    EXPECT_FALSE(wheel->nextSpinTimeParent->IsActiveSelf());

    // This uses up the free spin: the stored date becomes the current clock time, and the wait
    // runs from there.
    wheel->StartWheel();
    EXPECT_FALSE(wheel->IsFreeSpinReady());
    EXPECT_EQ(PlayerPrefKeys::GetLastWheelRewardDate(), kStart);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], Vec3(2, 0, 0)) << "the notice is asked for with the period";
    // Long enough for the four-second spin to finish; it leaves the clock alone, so After moves
    // that by the same 5 s.
    Run(5);
    After(TimeSpan::FromSeconds(5));
    EXPECT_EQ(ButtonText(), "1h 59m");
    EXPECT_EQ(wheel->nextSpinTime->text, "1h 59m");
    EXPECT_TRUE(wheel->rwIcon->IsActiveSelf());
    EXPECT_FALSE(wheel->freeText->IsActiveSelf());
    After(TimeSpan::FromSeconds(3595.5));  // 3599.5 s left
    // Below one hour the text changes from hours and minutes to minutes and seconds, and the half
    // second is cut off, not rounded up.
    EXPECT_EQ(ButtonText(), "59m 59s");

    // The wait is 7200 s, so this leaves 1.001 s, just above the limit. The next step leaves
    // exactly 1 s, which already counts as ready.
    Clock::Set(kStart + TimeSpan::FromSeconds(7199) - TimeSpan::FromMilliseconds(1));
    Tick();
    EXPECT_FALSE(wheel->IsFreeSpinReady()) << "1.001 s left";
    EXPECT_EQ(ButtonText(), "0m 1s");
    Clock::Set(kStart + TimeSpan::FromSeconds(7199));
    Tick();
    EXPECT_TRUE(wheel->IsFreeSpinReady()) << "1 s left";
    EXPECT_EQ(ButtonText(), "Free");

    // Ready stays ready, even when the clock goes back, until the next spin.
    After(-TimeSpan::FromHours(10));
    // The clock now stands almost 8 hours before the stored date, so a fresh calculation would
    // give a long wait. Readiness therefore has to be remembered, not worked out again on each
    // tick.
    EXPECT_TRUE(wheel->IsFreeSpinReady());
    EXPECT_EQ(ButtonText(), "Free");
}

TEST_F(WheelTest, TheSegmentUnderThePin) {
    Build();
    // A segment owns the angles above its start up to and including the next start: 45 still
    // belongs to segment 0 and 45.01 to segment 1. Whole turns are taken off first, so 720 + 100
    // is read as 100, which lies between 90 and 135 and gives segment 2.
    const struct {
        float angle;
        int segment;
    } cases[] = {
        {0, 0},   {0.5f, 0}, {44.9f, 0},     {45, 0},     {45.01f, 1},
        {90, 1},  {91, 2},   {315, 6},       {315.5f, 7}, {359.9f, 7},
        {360, 0}, {405, 0},  {720 + 100, 2}, {2160, 0},   {1080 + 270.5f, 6},
    };
    for (const auto& c : cases) EXPECT_EQ(wheel->SegmentAt(c.angle), c.segment) << c.angle;

    // Segments that start above 0: the angles under the first one pay it too.
    WheelData shifted = EightSegments();
    shifted.angles = {30, 60, 200};
    // The lookup reads the controller's angles on each call, so swapping them here is enough and
    // no rebuild is needed.
    wheel->angles = shifted.angles;
    EXPECT_EQ(wheel->SegmentAt(10), 0);
    EXPECT_EQ(wheel->SegmentAt(30), 0);
    EXPECT_EQ(wheel->SegmentAt(61), 1);
    EXPECT_EQ(wheel->SegmentAt(350), 2);
}

TEST_F(WheelTest, ASpinTurnsThePinFourEasedSecondsThenPaysTheSegmentOnce) {
    Build();
    Tick();
    Run(0.1f);
    // Taken as a turn within 0 to 360 because ResultAngle counts on from there without wrapping;
    // the difference is then the full distance of the spin, three to six turns.
    const float from = Wrapped(Pin());
    wheel->StartWheel();
    const float turn = wheel->ResultAngle() - from;
    EXPECT_GE(turn, 1080);
    EXPECT_LE(turn, 2160);
    EXPECT_FALSE(wheel->spinButton->gameObject.IsActiveSelf()) << "hidden while it spins";
    // The button is hidden by now, so this calls the controller directly to show that it refuses a
    // second spin by itself.
    wheel->StartWheel();
    EXPECT_EQ(requests.size(), 1u) << "no second spin while one runs";

    Run(1.0f);
    // Eased in and out: a quarter of the time covers 4 * 0.25^3 = 1/16 of the turn.
    EXPECT_NEAR(Wrapped(from + turn / 16), Wrapped(Pin()), 2.0f);
    // Halfway through, the pin moves at three times its mean speed, at least 8 degrees in a frame
    // of 1/100 s, so the tolerance of 2 degrees would catch an easing that is a single frame late.
    Run(1.0f);
    EXPECT_NEAR(Wrapped(from + turn / 2), Wrapped(Pin()), 2.0f);
    // This brings the spin to 3.98 s, just short of its end, and the next run to 4.02 s, just past
    // it.
    Run(1.98f);
    EXPECT_TRUE(log->payouts.empty()) << "nothing before the end";
    EXPECT_TRUE(wheel->IsSpinning());
    Run(0.04f);
    ASSERT_EQ(log->payouts.size(), 1u);
    EXPECT_FALSE(wheel->IsSpinning());
    EXPECT_NEAR(Wrapped(Pin()), Wrapped(wheel->ResultAngle()), 0.01f);
    // The prize follows from the final angle alone, so the test can work out the expected gift
    // with the same lookup.
    const int segment = wheel->SegmentAt(wheel->ResultAngle());
    const auto& gift = wheel->giftData[std::size_t(segment)];
    EXPECT_EQ(log->payouts[0].amount, gift.amount);
    EXPECT_EQ(log->payouts[0].type,
              gift.giftType == GiftType::Gem ? CurrencyType::Gem : CurrencyType::Gold);
    // The division drops the remainder: 10 gives 3 and is raised to 5, while 80 gives 26.
    EXPECT_EQ(log->payouts[0].icons, std::max(5, gift.amount / 3)) << "a third, at least 5";
    EXPECT_TRUE(wheel->spinButton->gameObject.IsActiveSelf());
    EXPECT_TRUE(wheel->nextSpinTimeParent->IsActiveSelf());
    // More frames after the end must not pay the same spin again.
    Run(5);
    EXPECT_EQ(log->payouts.size(), 1u);
}

// The winning wedge lights up as the pin comes onto it, before the gift is paid, pulses and goes
// dark again; the next spin starts with every wedge dark.
TEST_F(WheelTest, TheWinningSegmentPulsesFromWhenThePinReachesItUntilAfterThePayout) {
    Build();
    // The first spin is free; the clock stands still in this test, so the later ones need gems.
    SetGems(1000);
    ASSERT_EQ(wheel->segmentGlows.size(), 8u);
    for (int spin = 0; spin < 3; ++spin) {
        SCOPED_TRACE(spin);
        Tick();
        wheel->StartWheel();
        // The result is fixed as soon as the spin starts, so the winner is known before the pin
        // has moved.
        const int won = wheel->SegmentAt(wheel->ResultAngle());
        float litAt = -1, alpha = 0;
        // Goes frame by frame and stops on the one in which this spin pays, while the glow is
        // still on. The bound of 4.1 s ends the loop if no payout comes.
        for (float t = 0; t < 4.1f && log->payouts.size() == std::size_t(spin); t += 0.01f) {
            Run(0.01f);
            if (litAt < 0 && wheel->GlowingSegment() >= 0) {
                litAt = t;
                EXPECT_EQ(wheel->GlowingSegment(), won);
            }
            // The pin crosses the winning wedge several times on its way round. Once lit, it has
            // to stay there in each later frame, so a glow that starts on an earlier pass fails
            // here.
            if (litAt >= 0) {
                ASSERT_EQ(wheel->SegmentAt(Pin()), won)
                    << "lit only once the pin is over it to stay, at " << litAt << " s";
            }
            // The brightness rises and falls during the pulse, so its peak is what counts.
            alpha = std::max(alpha, wheel->segmentGlows[std::size_t(won)]->color.a);
        }
        ASSERT_EQ(log->payouts.size(), std::size_t(spin + 1));
        ASSERT_GE(litAt, 0) << "lit before the payout";
        EXPECT_GT(alpha, 0.1f) << "visibly brighter";
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(wheel->segmentGlows[std::size_t(i)]->gameObject.IsActiveSelf(), i == won);
        Run(2.0f);
        EXPECT_EQ(wheel->GlowingSegment(), -1) << "a short pulse";
        EXPECT_FALSE(wheel->segmentGlows[std::size_t(won)]->gameObject.IsActiveSelf());
        // The gift must be back at its normal size too, or repeated wins would leave it scaled.
        EXPECT_EQ(wheel->giftData[std::size_t(won)].wheelGift->transform.LocalScale(),
                  Vec3(1, 1, 1));
    }
}

TEST_F(WheelTest, EverySpinTurnsThreeToSixTimesAndStartsWhereTheLastStopped) {
    Build();
    // Enough for the eleven paid spins after the free one, 165 gems at 15 each.
    SetGems(1000);
    for (int spin = 0; spin < 12; ++spin) {
        Tick();
        // Read again after each stop: the range below holds only if the new spin sets out from
        // where the pin really stands.
        const float from = Wrapped(Pin());
        wheel->StartWheel();
        const float turn = wheel->ResultAngle() - from;
        EXPECT_GE(turn, 1080);
        EXPECT_LE(turn, 2160);
        Run(4.1f);
    }
    EXPECT_EQ(log->payouts.size(), 12u);
}

// Every prize stays readable: however the pin stands, at rest or sweeping through a spin, no part
// of it reaches into a gift's icon or amount, and each gift stays on its own wedge.
TEST_F(WheelTest, ThePinNeverCoversAPrize) {
    // Compares two distances from the wheel's centre: how far the pin's furthest corner reaches
    // and how near the closest point of a prize comes. If the prizes stay outside the circle the
    // pin sweeps, they are clear of it at any angle, not just at the ones sampled here.
    Build();
    Tick();
    const Vec2 centre =
        RectTransform::Ensure(wheel->pin->transform.Parent()->gameObject).WorldBounds().Center();
    auto pinReach = [&] {
        float reach = 0;
        for (Transform* part : wheel->pin->transform.Children())
            for (const Vec3& corner : RectTransform::Ensure(part->gameObject).GetWorldCorners())
                reach = std::max(reach, glm::length(Vec2(corner) - centre));
        return reach;
    };
    // The nearest point of a box to the centre.
    auto nearest = [&](Component& widget) {
        // Clamping the centre into the box gives the closest point; if the centre lies inside the
        // box, the distance is 0 and the check fails.
        const Rect box = RectTransform::Ensure(widget.gameObject).WorldBounds();
        const Vec2 closest{std::clamp(centre.x, box.x, box.x + box.width),
                           std::clamp(centre.y, box.y, box.y + box.height)};
        return glm::length(closest - centre);
    };
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        const float reach = pinReach();
        // Without this, a pin with no parts would reach 0 and the comparisons below would prove
        // nothing.
        EXPECT_GT(reach, 0);
        for (std::size_t i = 0; i < wheel->giftData.size(); ++i) {
            WheelGift& gift = *wheel->giftData[i].wheelGift;
            EXPECT_GT(nearest(*gift.icon), reach) << "gift " << i << "'s icon";
            EXPECT_GT(nearest(*gift.amountText), reach) << "gift " << i << "'s amount";
            const Vec2 at = RectTransform::Ensure(gift.gameObject).WorldBounds().Center() - centre;
            // Turns a position into the pin's angle, counted from straight up and growing to the
            // left. A gift directly left of the centre gives atan2(1, 0), which is 90 degrees; one
            // directly right gives -90, made 270 on the next line.
            float degrees = std::atan2(-at.x, at.y) * 180.0f / 3.14159265f;
            if (degrees < 0) degrees += 360;
            EXPECT_EQ(wheel->SegmentAt(degrees), int(i)) << "gift " << i << " on its own wedge";
        }
    };
    check("at rest");
    wheel->StartWheel();
    // Eight samples 0.45 s apart end at 3.6 s, so they all fall within the four-second spin.
    for (int step = 0; step < 8; ++step) {
        Run(0.45f);
        check("spinning");
    }
    Run(1);
    check("stopped");
}

TEST_F(WheelTest, ASpinRunningWhenThePopupClosesStillEndsAndPays) {
    Build();
    Tick();
    wheel->Open();
    wheel->StartWheel();
    Run(1);
    wheel->Close();
    // With the second before closing this makes 4.1 s, so the spin has to go on at its normal pace
    // while the popup is closed.
    Run(3.1f);
    EXPECT_EQ(log->payouts.size(), 1u);
}

TEST_F(WheelTest, WhileTheFreeSpinWaitsASpinCostsGemsAndStillRestartsTheWait) {
    Build();
    Tick();
    wheel->StartWheel();
    Run(4.1f);
    SetGems(14);
    // Of the 2 hours 90 minutes are left, so the next spin has to be bought.
    After(TimeSpan::FromMinutes(30));
    EXPECT_EQ(wheel->priceText->text, "15");
    EXPECT_FALSE(wheel->spinButton->interactable) << "14 gems do not pay for it";
    // Calls past the disabled button: the controller has to check the price itself, and neither
    // spin nor charge.
    wheel->StartWheel();
    EXPECT_FALSE(wheel->IsSpinning());
    EXPECT_TRUE(log->spends.empty());

    SetGems(15);
    // The button's state is refreshed by the tick, not by the change of gems. Exactly the price is
    // enough.
    Tick();
    EXPECT_TRUE(wheel->spinButton->interactable);
    wheel->spinButton->onClick.Raise();
    EXPECT_TRUE(wheel->IsSpinning());
    ASSERT_EQ(log->spends.size(), 1u);
    EXPECT_EQ(log->spends[0], (testing::Payout{CurrencyType::Gem, 0, 15}));
    // The paid spin stores the current time as well, so the half hour already waited is lost and
    // the full 2 hours start again.
    EXPECT_EQ(PlayerPrefKeys::GetLastWheelRewardDate(), Clock::Now());
    Run(4.1f);
    EXPECT_EQ(log->payouts.size(), 2u);
}

TEST_F(WheelTest, AClockSetForwardReadiesTheSpinAndASpoiltDateGivesNone) {
    Build();
    Tick();
    wheel->StartWheel();
    Run(4.1f);
    After(TimeSpan::FromHours(2) + TimeSpan::FromSeconds(1));
    EXPECT_TRUE(wheel->IsFreeSpinReady());
    // Readiness lasts until a spin uses it, so this spin has to clear it before the spoilt date
    // below can decide anything.
    wheel->StartWheel();
    Run(4.1f);
    PlayerPrefs::SetString("LastWheelRewardDate", "garbage");
    Tick();
    EXPECT_FALSE(wheel->IsFreeSpinReady()) << "an unreadable date is no free spin";
    // The unreadable date counts as a full wait, so the countdown shows the whole period.
    EXPECT_EQ(ButtonText(), "2h 0m");
}

TEST(WheelDataTest, ABadFileSaysWhereAndIsRefused) {
    // A table with four segments and four gifts. Each case below breaks one thing in it and gives
    // the path that the refusal has to name, so a case can't pass because of some other error.
    const nlohmann::json good{{"freeSpinTime", {2, 0, 0}},
                              {"angles", {0, 90, 180, 270}},
                              {"gifts",
                               {{{"giftType", "Gold"}, {"amount", 10}},
                                {{"giftType", "Gem"}, {"amount", 1}},
                                {{"giftType", "Gold"}, {"amount", 20}},
                                {{"giftType", "Gold"}, {"amount", 30}}}}};
    testing::ExpectEachRefused(
        good,
        {
            {[](auto& j) {
                 // Starts have to rise: 90 after 180 is wrong, and the error names the later
                 // entry, index 2.
                 j["angles"] = {0, 180, 90, 270};
             },
             "angles[2]"},
            {[](auto& j) {
                 // A start has to lie below 360, which is the same place on the wheel as 0.
                 j["angles"] = {0, 90, 180, 360};
             },
             "angles[3]"},
            {[](auto& j) { j["gifts"].erase(3); }, "gifts"},
            {[](auto& j) { j["gifts"][1]["giftType"] = "Stars"; }, "gifts[1].giftType"},
            {[](auto& j) {
                 // A wait of zero length is refused.
                 j["freeSpinTime"] = {0, 0, 0};
             },
             "freeSpinTime"},
            {[](auto& j) {
                 // The lower end of the range must not be above the upper one.
                 j["rotateRange"] = {2000, 1000};
             },
             "rotateRange"},
            {[](auto& j) { j["spinPrice"] = 0; }, "spinPrice"},
        },
        &WheelData::Read);
}

}  // namespace
}  // namespace zorvik
