/*
 * Checks calendar date-times, the replaceable clock and the random ranges. The date cases work on
 * plain values from Make, but Clock and the static Random keep state between calls, so those cases
 * set it before they read it. The clock case ends by going back to system time.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/clock.h"
#include "engine/core/random.h"

namespace zorvik {
namespace {

TEST(ClockTest, InvariantFormRoundTripsAndRejectsAnythingElse) {
    const DateTime date = DateTime::Make(2026, 3, 7, 9, 5, 2);
    EXPECT_EQ(date.ToInvariantString(), "03/07/2026 09:05:02");
    EXPECT_EQ(DateTime::ParseInvariant("03/07/2026 09:05:02"), date);
    // These cover missing zero padding, a day or month that does not exist, hour 24, missing
    // seconds, another date layout, trailing text and letters for digits.
    for (const char* bad : {"", "3/7/2026 9:05:02", "02/30/2026 10:00:00", "13/01/2026 10:00:00",
                            "01/01/2026 24:00:00", "01/01/2026 10:00", "07.03.2026 09:05:02",
                            "01/01/2026 10:00:00 PM", "ab/cd/efgh ij:kl:mn"}) {
        EXPECT_FALSE(DateTime::ParseInvariant(bad)) << bad;
    }
    EXPECT_TRUE(DateTime::ParseInvariant("02/29/2024 23:59:59"));
}

TEST(ClockTest, CivilArithmeticAcrossMonthsYearsAndLeapDays) {
    const DateTime eve = DateTime::Make(2024, 12, 31, 23, 0, 0);
    // 23:00 on 31 December plus two hours carries through day, month and year to 01:00 on 1
    // January 2025.
    const DateTime next = eve.AddHours(2);
    EXPECT_EQ(next.Year(), 2025);
    EXPECT_EQ(next.Month(), 1);
    EXPECT_EQ(next.Day(), 1);
    EXPECT_EQ(next.Hour(), 1);
    EXPECT_EQ(DateTime::Make(2024, 2, 28).AddDays(1).Day(), 29);
    EXPECT_EQ(DateTime::Make(2023, 2, 28).AddDays(1).Month(), 3);
    // A day before 1970 is negative when counted from the Unix epoch, where rounding toward zero
    // would give the wrong day.
    EXPECT_EQ(DateTime::Make(1969, 12, 31, 12).Day(), 31);
    EXPECT_EQ(DateTime::Make(2026, 12, 22).DayOfWeek(), 2);  // a Tuesday
    // The parts are what remains after the larger unit: Hours is 3, not the 27 hours of the whole
    // span.
    const TimeSpan span = DateTime::Make(2026, 1, 2, 3, 4, 5) - DateTime::Make(2026, 1, 1);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 3);
    EXPECT_EQ(span.Minutes(), 4);
    EXPECT_EQ(span.Seconds(), 5);
}

TEST(ClockTest, TestsFreezeAndMoveTheClock) {
    Clock::Set(DateTime::Make(2026, 6, 1, 12));
    Clock::Advance(TimeSpan::FromMinutes(90));
    EXPECT_EQ(Clock::Now(), DateTime::Make(2026, 6, 1, 13, 30));
    // Without this, later tests in the same process would still read June 2026.
    Clock::UseSystem();
    EXPECT_GT(Clock::Now().Year(), 2020);
}

TEST(RandomTest, RangesAndSeeding) {
    Rng rng(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = rng.Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7) << "the top of an integer range is excluded";
        seen.insert(v);
        const float f = rng.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        ASSERT_LE(glm::length(rng.InsideUnitCircle()), 1.0f);
    }
    // The four values are 3, 4, 5 and 6; the fixed seed keeps the 2000 draws repeatable.
    EXPECT_EQ(seen.size(), 4u);
    // An empty or reversed range gives its lower bound.
    EXPECT_EQ(rng.Range(5, 5), 5);
    EXPECT_EQ(rng.Range(5, 2), 5);

    Random::Seed(7);
    const int a = Random::Range(0, 1000000);
    Random::Seed(7);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}

}  // namespace
}  // namespace zorvik
