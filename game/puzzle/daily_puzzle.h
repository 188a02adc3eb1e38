#pragma once
// The daily puzzle: one stage a calendar day of the player's local date, made on the device from
// the date, so that every player meets the same stage on the same day and nothing needs to be
// shipped for it. The generator proves the stage winnable before it is offered.
//
// Winning it pays its own gold once a day; days won one after another make a streak that raises
// the pay. What was paid is kept as the last paid day: a day pays only when it is later than that
// one, so moving the clock back (or forward and back again) never pays a day twice.

#include "engine/core/clock.h"
#include "game/puzzle/grid_level_data.h"
#include "game/puzzle/stage_targets.h"

namespace zorvik {

class DailyPuzzle {
public:
    DailyPuzzle() = delete;

    static constexpr const char* LastPaidDayKey = "DailyPuzzleLastPaidDay";
    static constexpr const char* StreakKey = "DailyPuzzleStreak";
    static constexpr int kBaseReward = 50;
    static constexpr int kStreakStep = 10;  // gold more for each day of the streak after the first
    static constexpr int kMostReward = 100;
    // Seeds tried for a day before it goes without a puzzle.
    static constexpr int kSeedTries = 4;

    // The local calendar day of `when`, counted from 1 January 1970.
    static int DayOf(DateTime when);
    static int Today() { return DayOf(Clock::Now()); }
    // What the day's stage is made to: a middling stage of the list's kinds, its special block
    // changing with the day of the week.
    static StageTargets TargetsFor(int day);
    // The day's stage, proven winnable; null in the unlikely case no seed of the day gave one.
    static GridLevelDataPtr StageFor(int day);

    // Whether a win of `day` pays: no later or equal day was paid.
    static bool Pays(int day);
    // Records a win of `day` as paid and moves the streak on; returns the gold it pays, which the
    // caller credits in the same frame, or 0 when the day paid already.
    static int PayWin(int day);
    // The days in a row won, as it stands on `day`: 0 once a day was missed.
    static int StreakOn(int day);
    // What a win pays with a streak of `streak` days counting the win itself.
    static int RewardFor(int streak);
    // What a win of `day` would pay.
    static int NextReward(int day) { return RewardFor(StreakOn(day) + 1); }
};

}  // namespace zorvik
