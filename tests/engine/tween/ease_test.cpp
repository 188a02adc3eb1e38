// The easing curves: their ends, their midpoints, their shape along the way against the textbook
// formulas, and the knobs of Back and Elastic.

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
    // The 1e-3 tolerance leaves room for the exponential curves, whose plain formula starts at
    // 2^-10, about 0.00098, instead of 0.
    const EaseCase c = GetParam();
    EXPECT_NEAR(Evaluate(c.ease, 0.0f), 0.0f, 1e-3f) << EaseName(c.ease);
    EXPECT_NEAR(Evaluate(c.ease, 1.0f), 1.0f, 1e-3f) << EaseName(c.ease);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-3f) << EaseName(c.ease);
    // Outside [0, 1] the curve holds its ends.
    EXPECT_NEAR(Evaluate(c.ease, -0.5f), Evaluate(c.ease, 0.0f), 1e-6f) << EaseName(c.ease);
    // Compared with the curve's own end and not with 1, so the tolerance can be tight even where
    // that end is slightly off.
    EXPECT_NEAR(Evaluate(c.ease, 1.5f), Evaluate(c.ease, 1.0f), 1e-6f) << EaseName(c.ease);
}

// Out values are 1 minus their In partner, as in 0.25 and 0.75 for Quad, and every InOut curve
// crosses 0.5. The last argument names each test after its curve, so EaseName must return unique
// names that GoogleTest accepts: letters, digits and underscores.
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
    [](const testing::TestParamInfo<EaseCase>& test) { return EaseName(test.param.ease); });

// The textbook formulas, written out here on their own so that a wrong constant in the engine's
// versions shows at points other than the ends and the middle.
double Reference(Ease e, double t) {
    constexpr double pi = 3.14159265358979323846;
    // c3 is c1 + 1 so that InBack lands on c3 - c1 = 1 at t = 1.
    constexpr double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1;
    // c4 is multiplied by t * 10, so one wobble takes 3/10 of the run; c5 goes with t * 20, so one
    // takes 4.5/20 = 0.225.
    constexpr double c4 = 2 * pi / 3, c5 = 2 * pi / 4.5;
    // Four parabolas that meet at height 1. As n equals d squared, the first reaches 1 at x =
    // 1/2.75. The second is centred on 1.5/2.75 with its lowest point at 0.75 and rises by 0.25 to
    // either side. For x = 0.5 it gives 0.015625 + 0.75 = 0.765625.
    const auto outBounce = [](double x) {
        constexpr double n = 7.5625, d = 2.75;
        const auto arc = [&](double centre, double floor) {
            return n * (x - centre / d) * (x - centre / d) + floor;
        };
        // The limits are tested in ascending order, so each arc relies on the earlier tests having
        // failed.
        if (x < 1 / d) return n * x * x;
        if (x < 2 / d) return arc(1.5, 0.75);
        if (x < 2.5 / d) return arc(2.25, 0.9375);
        return arc(2.625, 0.984375);
    };
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * pi / 2);
        case Ease::OutSine:
            return std::sin(t * pi / 2);
        case Ease::InOutSine:
            return -(std::cos(pi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The InOut power curves squeeze the In curve into the first half and mirror it in the
            // second, where -2t + 2 runs from 1 down to 0. For t = 0.25 this gives 0.125, for t =
            // 0.75 it gives 1 - 0.25 / 2 = 0.875.
            return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3);
        case Ease::InOutCubic:
            return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
        case Ease::InQuart:
            return std::pow(t, 4);
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4);
        case Ease::InOutQuart:
            return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2;
        case Ease::InQuint:
            return std::pow(t, 5);
        case Ease::OutQuint:
            return 1 - std::pow(1 - t, 5);
        case Ease::InOutQuint:
            return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2;
        case Ease::InExpo:
            // Gives 2^-10 at t = 0, not 0. That does no harm here, as the test below asks only for
            // points from 0.1 to 0.9.
            return std::pow(2, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - std::pow(t - 1, 2));
        case Ease::InOutCirc:
            return t < 0.5 ? (1 - std::sqrt(1 - std::pow(2 * t, 2))) / 2
                           : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
        case Ease::InBack:
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
        case Ease::InOutBack:
            return t < 0.5 ? (std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                           : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::InElastic:
            // The 10.75 sets the phase: at t = 1 the angle is -0.75 * c4, or -90 degrees, so the
            // sine is -1 and the curve ends on 1.
            return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * c4);
        case Ease::OutElastic:
            return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * c4) + 1;
        case Ease::InOutElastic:
            // With 11.125 the angle at t = 0.5 is -1.125 * c5, again -90 degrees, so both branches
            // give 0.5 and the halves join.
            return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c5)) / 2
                           : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c5)) / 2 + 1;
        case Ease::InBounce:
            // The same bounce, reversed in both time and value.
            return 1 - outBounce(1 - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            // Each half is a full bounce at half size: t = 0.25 gives (1 - 0.765625) / 2 =
            // 0.1171875.
            return t < 0.5 ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    // Reached by a value that has no case above. It lies far from the usual 0 to 1 range, so a
    // missing formula shows up in the comparison.
    return -1;
}

TEST(EaseTest, EveryCurveFollowsItsFormulaAlongTheWay) {
    // Relies on the enum values running without gaps from 0 and on InOutBounce being the last; a
    // curve added after it would be skipped.
    for (int i = 0; i <= int(Ease::InOutBounce); ++i) {
        const Ease e = Ease(i);
        // Points on both sides of 0.5, so both branches of the InOut formulas are compared.
        for (double t : {0.1, 0.25, 0.4, 0.6, 0.75, 0.9})
            EXPECT_NEAR(Evaluate(e, float(t)), Reference(e, t), 2e-5) << EaseName(e) << " at " << t;
    }
}

// Needs no reference formula: the values at t and 1 - t must add up to 1, as 0.125 and 0.875 do
// for InOutQuad at 0.25 and 0.75.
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
    // By the reference formula the standard curve is at about 1.08 here, and with 4 in place of c1
    // it is at 1 - 0.135 + 0.36 = 1.225.
    const float strong = Evaluate(Ease::OutBack, 0.7f, 4.0f);
    EXPECT_GT(standard, 1.0f);
    EXPECT_GT(strong, standard);
}

TEST(EaseTest, ElasticAmplitudeAndPeriodShapeTheWobble) {
    // A larger amplitude swings further; a shorter period wobbles more often.
    EXPECT_GT(std::abs(Evaluate(Ease::OutElastic, 0.1f, 2.0f) - 1.0f),
              std::abs(Evaluate(Ease::OutElastic, 0.1f, 1.0f) - 1.0f));
    // Wobbles are counted as crossings of the end value: with 1 subtracted, each crossing flips
    // the sign, and the product of two neighbouring samples turns negative.
    int changesShort = 0;
    int changesLong = 0;
    // Starting from 0 makes the first product 0, so the first sample never counts as a crossing.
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
    // Not the first enum value, so a parser that resets its output to Linear on failure would be
    // noticed.
    Ease untouched = Ease::OutBack;
    EXPECT_FALSE(ParseEase("OutWobble", untouched));
    EXPECT_FALSE(ParseEase(nullptr, untouched));
    EXPECT_EQ(untouched, Ease::OutBack);
}

}  // namespace
}  // namespace zorvik
