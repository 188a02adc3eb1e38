#include "game/retention/countdown_text.h"

#include <gtest/gtest.h>

namespace zorvik {
namespace {

TEST(CountdownTextTest, HoursAndMinutesFromAnHourUpMinutesAndSecondsBelow) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {19 * 3600 + 5 * 60 + 59.9, "19h 5m"},
        {20 * 3600, "20h 0m"},
        {3600, "1h 0m"},
        {3599.99, "59m 59s"},
        {7.9, "0m 7s"},
        {0.5, "0m 0s"},
        // A time already over, or one from a clock gone wild, never reads below zero.
        {-42, "0m 0s"},
        {-1e300, "0m 0s"},
        // Decades of wait (a clock set far back) fit.
        {3.0e9, "833333h 20m"},
    };
    for (const auto& c : cases) EXPECT_EQ(CountdownText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace zorvik
