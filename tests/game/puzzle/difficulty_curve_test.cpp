// The curve a designer reads: which levels count as rests and which way the rates go.

#include "game/puzzle/difficulty_curve.h"

#include <gtest/gtest.h>

namespace zorvik {
namespace {

TEST(DifficultyCurveTest, ALevelIsARestWhenItsOddsOfAWinAreThreeTimesTheLevelBefore) {
    struct Case {
        double before, rate;
        bool rest;
    };
    const Case cases[] = {
        {0.10, 0.30, true},    // odds 0.11 -> 0.43
        {0.10, 0.24, false},   // odds 0.11 -> 0.32, under three times
        {0.50, 1.00, true},    // a level won every time after a coin toss
        {0.60, 0.80, false},   // odds 1.5 -> 4, under three times
        {0.002, 0.008, true},  // near nothing the odds are the rate
        {0.0, 0.002, true},    // a level nobody won counts as won half a game in a thousand
        {0.5, 0.1, false},     // harder is never a rest
        {1.0, 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " -> " + std::to_string(c.rate));
        const DifficultyCurve curve = DifficultyCurve::FromRates({c.before, c.rate});
        EXPECT_FALSE(curve.Levels()[0].rest) << "the first level has nothing to rest from";
        EXPECT_EQ(curve.Levels()[1].rest, c.rest);
    }
}

TEST(DifficultyCurveTest, SlopeAndStretchesFollowTheNumbersGiven) {
    // Levels 11 to 18: falling by ten times every two levels, with one rest at 15.
    const DifficultyCurve curve =
        DifficultyCurve::FromRates({0.5, 0.2, 0.05, 0.02, 0.5, 0.002, 0.0005, 0.0002}, 11);
    EXPECT_EQ(curve.Levels().front().number, 11);
    EXPECT_EQ(curve.Levels().back().number, 18);
    EXPECT_LT(curve.Slope(11, 18), -0.2);
    EXPECT_NEAR(curve.Slope(11, 12), std::log10(0.2 / 0.5), 1e-9) << "two levels: their own line";
    EXPECT_EQ(curve.Slope(30, 40), 0.0) << "no levels in range";
    EXPECT_TRUE(curve.Levels()[4].rest);
    EXPECT_EQ(curve.LongestStretchWithoutRest(11), 4);
    EXPECT_EQ(curve.LongestStretchWithoutRest(16), 3);
    EXPECT_GT(curve.TrendAt(11), curve.TrendAt(18));
    const DifficultyCurve rising = DifficultyCurve::FromRates({0.01, 0.02, 0.04});
    EXPECT_GT(rising.Slope(1, 3), 0.0);
}

}  // namespace
}  // namespace zorvik
