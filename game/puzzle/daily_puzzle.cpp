#include "game/puzzle/daily_puzzle.h"

#include <algorithm>
#include <array>

#include "engine/store/player_prefs.h"
#include "game/puzzle/stage_generator.h"

namespace zorvik {

namespace {

constexpr std::int64_t kDayMs = 86'400'000;
using Ship = GridLevelData::ShipType;

struct Kind {
    Ship ship;
    Int3 resolution;
    int colours, blocks;
    int spawners, boxed, pairs, statics;
    double winRate;
};

// A week of kinds, from Sunday: each leans on one special block, all about as hard as the middle
// of the list.
constexpr std::array<Kind, 7> kWeek = {{
    {Ship::Big, {6, 3, 8}, 5, 27, 1, 0, 0, 0, 0.08},
    {Ship::Small, {4, 3, 4}, 5, 18, 0, 2, 0, 0, 0.10},
    {Ship::Big, {6, 3, 8}, 5, 30, 0, 0, 2, 0, 0.06},
    {Ship::Small, {4, 4, 4}, 5, 24, 0, 0, 0, 2, 0.06},
    {Ship::Big, {6, 3, 8}, 5, 27, 0, 3, 0, 0, 0.08},
    {Ship::Big, {6, 3, 8}, 5, 33, 1, 2, 0, 0, 0.04},
    {Ship::Big, {6, 3, 8}, 6, 36, 0, 0, 2, 2, 0.03},
}};

int LastPaidDay() {
    return PlayerPrefs::FindInt(DailyPuzzle::LastPaidDayKey).value_or(-1);
}

}  // namespace

int DailyPuzzle::DayOf(DateTime when) {
    const std::int64_t ms = when.Date().UnixMilliseconds();
    return int((ms - (((ms % kDayMs) + kDayMs) % kDayMs)) / kDayMs);
}

StageTargets DailyPuzzle::TargetsFor(int day) {
    // 1 January 1970 was a Thursday.
    const Kind& kind = kWeek[std::size_t(((day + 4) % 7 + 7) % 7)];
    StageTargets targets = StageTargets::Of(kind.ship, kind.resolution, kind.colours, kind.blocks,
                                            kind.winRate, kind.winRate / 4);
    targets.seed = std::max(1, day);
    targets.spawners = kind.spawners;
    targets.boxed = kind.boxed;
    targets.pairs = kind.pairs;
    targets.statics = kind.statics;
    return targets;
}

GridLevelDataPtr DailyPuzzle::StageFor(int day) {
    StageTargets targets = TargetsFor(day);
    for (int attempt = 0; attempt < kSeedTries; ++attempt) {
        const StageGenerator::Result result = StageGenerator::Generate(targets);
        if (result.Ok()) {
            result.stage->name =
                "daily puzzle " + DateTime::FromUnixMilliseconds(std::int64_t(day) * kDayMs)
                                      .ToInvariantString()
                                      .substr(0, 10);
            return result.stage;
        }
        // Another seed of the same day, far from every other day's.
        targets.seed = int((std::int64_t(targets.seed) + 1'000'003) % 2'147'483'647);
    }
    return nullptr;
}

bool DailyPuzzle::Pays(int day) {
    return day > LastPaidDay();
}

int DailyPuzzle::StreakOn(int day) {
    const int last = LastPaidDay();
    // Standing on the paid day or the one after it, the streak is alive; a missed day ended it,
    // and a clock set back before the paid day shows none until the day comes round.
    if (last < 0 || (day != last && day != last + 1)) return 0;
    return std::max(0, PlayerPrefs::FindInt(StreakKey).value_or(0));
}

int DailyPuzzle::RewardFor(int streak) {
    return std::min(kMostReward, kBaseReward + kStreakStep * std::max(0, streak - 1));
}

int DailyPuzzle::PayWin(int day) {
    if (!Pays(day)) return 0;
    const int streak = StreakOn(day) + 1;
    PlayerPrefs::SetInt(LastPaidDayKey, day);
    PlayerPrefs::SetInt(StreakKey, streak);
    return RewardFor(streak);
}

}  // namespace zorvik
