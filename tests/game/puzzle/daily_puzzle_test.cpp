// The daily puzzle's date rule with a set clock: one stage a calendar day, the same all day, proven
// winnable; one reward a day with a streak for days in a row; a clock moved back pays nothing.

#include "game/puzzle/daily_puzzle.h"

#include <gtest/gtest.h>

#include "engine/store/store.h"
#include "game/puzzle/level_solver.h"
#include "game/puzzle/stage_file.h"

namespace zorvik {
namespace {

class DailyPuzzleTest : public ::testing::Test {
protected:
    DailyPuzzleTest() { Store::OpenInMemory(); }
    ~DailyPuzzleTest() override {
        Store::Close();
        Clock::UseSystem();
    }
    static int Day(int year, int month, int day, int hour = 12) {
        return DailyPuzzle::DayOf(DateTime::Make(year, month, day, hour));
    }
};

TEST_F(DailyPuzzleTest, EachDateHasItsOwnStageAllDayLong) {
    EXPECT_EQ(Day(1970, 1, 1), 0);
    EXPECT_EQ(Day(1969, 12, 31), -1);
    EXPECT_EQ(Day(2026, 12, 24, 0), Day(2026, 12, 24, 23));
    EXPECT_EQ(Day(2026, 12, 25, 0), Day(2026, 12, 24, 23) + 1);
    Clock::Set(DateTime::Make(2026, 12, 24, 0, 0, 1));
    EXPECT_EQ(DailyPuzzle::Today(), Day(2026, 12, 24));

    // A week, so that every day's kind of stage is made once.
    const int first = Day(2026, 12, 20);
    std::string previous;
    for (int day = first; day < first + 7; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        const GridLevelDataPtr stage = DailyPuzzle::StageFor(day);
        ASSERT_TRUE(stage);
        const std::string text = StageFile::Write(*stage);
        EXPECT_NE(text, previous);
        const StageTargets targets = DailyPuzzle::TargetsFor(day);
        EXPECT_EQ(stage->shipType, targets.ship);
        const LevelSolver solver(*stage);
        EXPECT_TRUE(solver.Solve().winnable);
        EXPECT_NEAR(solver.RandomWinRate(LevelSolver::kRateGames, LevelSolver::kRateSeed),
                    targets.winRate, targets.tolerance + 1e-9);
        if (day == first) {
            EXPECT_EQ(StageFile::Write(*DailyPuzzle::StageFor(day)), text) << "made again alike";
        }
        previous = text;
    }
}

TEST_F(DailyPuzzleTest, AWinPaysOnceADayAndDaysInARowRaiseThePay) {
    const int monday = Day(2026, 12, 21);
    struct Step {
        const char* what;
        int day, paid, streak;
    };
    const Step steps[] = {
        {"the first win", monday, 50, 1},
        {"the same day again", monday, 0, 1},
        {"the next day", monday + 1, 60, 2},
        {"the clock set back a day", monday, 0, 0},
        {"the clock set back further", monday - 5, 0, 0},
        {"the day after, as it should be", monday + 2, 70, 3},
        {"a day missed", monday + 4, 50, 1},
        {"the clock moved a week on", monday + 11, 50, 1},
        {"and back to the real day", monday + 5, 0, 0},
        {"the day after the week on", monday + 12, 60, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(DailyPuzzle::Pays(step.day), step.paid > 0);
        EXPECT_EQ(DailyPuzzle::PayWin(step.day), step.paid);
        EXPECT_EQ(DailyPuzzle::StreakOn(step.day), step.streak);
    }
    // The pay stops rising at its top.
    EXPECT_EQ(DailyPuzzle::RewardFor(6), 100);
    EXPECT_EQ(DailyPuzzle::RewardFor(60), 100);
    EXPECT_EQ(DailyPuzzle::NextReward(monday + 13), 70) << "the streak's next day";
}

}  // namespace
}  // namespace zorvik
