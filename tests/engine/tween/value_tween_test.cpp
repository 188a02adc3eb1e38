// Value tweens over getters and setters or fixed ends, for every value type the game tweens.

#include "tween_fixture.h"

namespace zorvik {
namespace {

using ValueTweenTest = TweenTest;

// Each tween starts from what its getter returns, so 0.5 s into a linear 1 s tween volume is
// halfway from 0 to 0.5, at 0.25, and anchored.x halfway to -100, at -50.
TEST_F(ValueTweenTest, GetterAndSetterOverEachValueType) {
    float volume = 0;
    Vec2 anchored{0, 0};
    Vec3 point{0, 0, 0};
    Rgba color = Rgba::Black();
    tween::To(
        block, [&] { return volume; }, [&](float v) { volume = v; }, 0.5f, 1.0f)
        .SetEase(Ease::Linear);
    tween::To(
        block, [&] { return anchored; }, [&](Vec2 v) { anchored = v; }, Vec2{-100, 20}, 1.0f)
        .SetEase(Ease::Linear);
    tween::To([&] { return point; }, [&](Vec3 v) { point = v; }, Vec3{2, 4, 6}, 1.0f)
        .SetEase(Ease::Linear);
    tween::Color(
        block, [&] { return color; }, [&](Rgba c) { color = c; }, Rgba::White(), 1.0f)
        .SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(volume, 0.25f, 1e-4f);
    EXPECT_NEAR(anchored.x, -50.0f, 1e-3f);
    EXPECT_TRUE(Approximately(point, {1, 2, 3}));
    EXPECT_NEAR(color.g, 0.5f, 1e-4f);
    EXPECT_EQ(color.a, 1.0f);
    // This makes 1.01 s in all: the spare hundredth keeps rounding in the summed frames from
    // leaving a tween just short of its end, where the values must equal the target exactly.
    Run(0.51f);
    EXPECT_EQ(volume, 0.5f);
    EXPECT_EQ(anchored, Vec2(-100, 20));
    EXPECT_EQ(color, Rgba::White());
}

TEST_F(ValueTweenTest, IntegersLandOnWholeNumbersAndCountUpExactly) {
    std::vector<int> seen;
    // Five steps over about 30 frames is a sixth of a step per frame, so no whole number can be
    // skipped and repeats are normal.
    tween::Value(10, 15, 0.5f, [&](int v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Run(0.51f);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 15);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 15) >= 1, true);
    EXPECT_NE(std::find(seen.begin(), seen.end(), 12), seen.end());
}

TEST_F(ValueTweenTest, FadeChangesOnlyTheAlpha) {
    Rgba color{0.2f, 0.4f, 0.6f, 1.0f};
    tween::Fade(
        block, [&] { return color; }, [&](Rgba c) { color = c; }, 0.0f, 0.2f);
    Run(0.1f);
    color.r = 0.9f;  // someone else recolours it meanwhile; the fade keeps that
    Run(0.11f);
    // The 0.9 survives only if the fade reads the colour afresh and replaces its alpha; a colour
    // remembered from the start would bring 0.2 back.
    EXPECT_EQ(color, (Rgba{0.9f, 0.4f, 0.6f, 0.0f}));

    float alpha = 0;
    tween::Fade(
        block, [&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0.2f);
    Run(0.21f);
    EXPECT_EQ(alpha, 1.0f);
}

TEST_F(ValueTweenTest, FromRelativeAndCustomCurves) {
    float a = 5;
    // From() swaps the ends: a starts at 10 and returns to its own 5, so a quarter in it is 10 - 5
    // * 0.25 = 8.75. SetRelative() adds: b heads for 5 + 10 = 15 and passes 7.5.
    tween::To(
        block, [&] { return a; }, [&](float v) { a = v; }, 10.0f, 1.0f)
        .From()
        .SetEase(Ease::Linear);
    float b = 5;
    tween::To(
        block, [&] { return b; }, [&](float v) { b = v; }, 10.0f, 1.0f)
        .SetRelative()
        .SetEase(Ease::Linear);
    float c = 0;
    // A step curve: the checks at 0.25 s and 0.75 s fall on either side of its jump.
    tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { c = v; }).SetEase([](float t) {
        return t < 0.5f ? 0.0f : 1.0f;
    });
    float d = 0;
    tween::Value(0.0f, 4.0f, 1.0f, [&](float v) { d = v; }).From().SetEase(Ease::Linear);
    Run(0.25f);
    EXPECT_NEAR(a, 8.75f, 1e-3f);
    EXPECT_NEAR(b, 7.5f, 1e-3f);
    EXPECT_EQ(c, 0.0f);
    EXPECT_NEAR(d, 3.0f, 1e-3f);
    Run(0.5f);
    EXPECT_EQ(c, 1.0f);
    Run(0.26f);
    EXPECT_EQ(a, 5.0f);
    EXPECT_EQ(b, 15.0f);
    EXPECT_EQ(d, 0.0f);
}

TEST_F(ValueTweenTest, BackAndElasticKnobsReachTheTween) {
    float plain = 0;
    float strong = 0;
    tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { plain = v; }).SetEase(Ease::OutBack);
    // The second argument sets how far the curve overshoots, so at the same moment this tween must
    // be ahead of the plain one.
    tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { strong = v; }).SetEase(Ease::OutBack, 4.0f);
    Run(0.7f);
    EXPECT_NEAR(plain, ease::OutBack(0.7f), 1e-3f);
    EXPECT_NEAR(strong, ease::OutBack(0.7f, 4.0f), 1e-3f);
    EXPECT_GT(strong, plain);
}

TEST(ValueTweenWithoutScene, IsRefusedWithAWarningAndADeadHandle) {
    // A plain TEST without the fixture, because the fixture's scene would make these calls
    // succeed.
    ASSERT_EQ(Scene::Current(), nullptr);
    LogCapture capture;
    bool called = false;
    Tween orphan = tween::Value(0.0f, 1.0f, 1.0f, [&](float) { called = true; });
    Tween call = tween::DelayedCall(0.0f, [&] { called = true; });
    EXPECT_FALSE(orphan.IsActive());
    EXPECT_FALSE(call.IsActive());
    EXPECT_EQ(capture.Count("no scene"), 2);
    int key = 0;
    EXPECT_EQ(tween::Kill(TweenTarget::Key(&key)), 0);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace zorvik
