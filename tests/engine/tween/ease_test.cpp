// The easing curves: their ends, their midpoints, and the knobs of Back and Elastic.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/ease.h"

namespace zorvik {
namespace {

struct EaseCase {
    Ease ease;
    float atHalf;
};

class EaseTable : public testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, StartsAtZeroEndsAtOneAndPassesItsMidpoint) {
    const EaseCase c = GetParam();
    EXPECT_NEAR(Evaluate(c.ease, 0.0f), 0.0f, 1e-3f) << EaseName(c.ease);
    EXPECT_NEAR(Evaluate(c.ease, 1.0f), 1.0f, 1e-3f) << EaseName(c.ease);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-3f) << EaseName(c.ease);
    // Outside [0, 1] the curve holds its ends.
    EXPECT_NEAR(Evaluate(c.ease, -0.5f), Evaluate(c.ease, 0.0f), 1e-6f) << EaseName(c.ease);
    EXPECT_NEAR(Evaluate(c.ease, 1.5f), Evaluate(c.ease, 1.0f), 1e-6f) << EaseName(c.ease);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, EaseTable,
    testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InSine, 1.0f - std::sqrt(0.5f)},
                    EaseCase{Ease::OutSine, std::sqrt(0.5f)}, EaseCase{Ease::InOutSine, 0.5f},
                    EaseCase{Ease::InQuad, 0.25f}, EaseCase{Ease::OutQuad, 0.75f},
                    EaseCase{Ease::InOutQuad, 0.5f}, EaseCase{Ease::InCubic, 0.125f},
                    EaseCase{Ease::OutCubic, 0.875f}, EaseCase{Ease::InOutCubic, 0.5f},
                    EaseCase{Ease::InQuart, 0.0625f}, EaseCase{Ease::OutQuart, 0.9375f},
                    EaseCase{Ease::InOutQuart, 0.5f}, EaseCase{Ease::InQuint, 0.03125f},
                    EaseCase{Ease::OutQuint, 0.96875f}, EaseCase{Ease::InOutQuint, 0.5f},
                    EaseCase{Ease::InExpo, 0.03125f}, EaseCase{Ease::OutExpo, 0.96875f},
                    EaseCase{Ease::InOutExpo, 0.5f},
                    EaseCase{Ease::InCirc, 1.0f - std::sqrt(0.75f)},
                    EaseCase{Ease::OutCirc, std::sqrt(0.75f)}, EaseCase{Ease::InOutCirc, 0.5f},
                    // Back dips below 0 on the way in: 0.25 * (2.70158 * 0.5 - 1.70158).
                    EaseCase{Ease::InBack, -0.0876975f}, EaseCase{Ease::OutBack, 1.0876975f},
                    EaseCase{Ease::InOutBack, 0.5f}, EaseCase{Ease::InElastic, -0.015625f},
                    EaseCase{Ease::OutElastic, 1.015625f}, EaseCase{Ease::InOutElastic, 0.5f},
                    EaseCase{Ease::InBounce, 0.234375f}, EaseCase{Ease::OutBounce, 0.765625f},
                    EaseCase{Ease::InOutBounce, 0.5f}),
    [](const testing::TestParamInfo<EaseCase>& info) { return EaseName(info.param.ease); });

TEST(EaseTest, InOutCurvesAreSymmetricAroundTheMiddle) {
    for (Ease e :
         {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutExpo,
          Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce}) {
        for (float t : {0.1f, 0.25f, 0.4f}) {
            EXPECT_NEAR(Evaluate(e, t) + Evaluate(e, 1.0f - t), 1.0f, 1e-4f)
                << EaseName(e) << " at " << t;
        }
    }
}

TEST(EaseTest, BackOvershootIsAdjustableAndZeroMeansNone) {
    // With no overshoot InBack is a plain cubic.
    EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6f);
    // More overshoot swings further past the end.
    const float standard = Evaluate(Ease::OutBack, 0.7f);
    const float strong = Evaluate(Ease::OutBack, 0.7f, 4.0f);
    EXPECT_GT(standard, 1.0f);
    EXPECT_GT(strong, standard);
}

TEST(EaseTest, ElasticAmplitudeAndPeriodShapeTheWobble) {
    // A larger amplitude swings further; a shorter period wobbles more often.
    EXPECT_GT(std::abs(Evaluate(Ease::OutElastic, 0.1f, 2.0f) - 1.0f),
              std::abs(Evaluate(Ease::OutElastic, 0.1f, 1.0f) - 1.0f));
    int changesShort = 0;
    int changesLong = 0;
    float previousShort = 0;
    float previousLong = 0;
    for (int i = 1; i <= 200; ++i) {
        const float t = float(i) / 200.0f;
        const float s = Evaluate(Ease::OutElastic, t, 1.0f, 0.1f) - 1.0f;
        const float l = Evaluate(Ease::OutElastic, t, 1.0f, 0.4f) - 1.0f;
        if (s * previousShort < 0) ++changesShort;
        if (l * previousLong < 0) ++changesLong;
        previousShort = s;
        previousLong = l;
    }
    EXPECT_GT(changesShort, changesLong);
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRefused) {
    for (int i = 0; i <= int(Ease::InOutBounce); ++i) {
        const Ease e = Ease(i);
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(ParseEase(EaseName(e), parsed)) << EaseName(e);
        EXPECT_EQ(parsed, e);
    }
    Ease untouched = Ease::OutBack;
    EXPECT_FALSE(ParseEase("OutWobble", untouched));
    EXPECT_FALSE(ParseEase(nullptr, untouched));
    EXPECT_EQ(untouched, Ease::OutBack);
}

}  // namespace
}  // namespace zorvik
