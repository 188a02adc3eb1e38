#pragma once
// Small values of the leaderboard: one slot of the table and the outcome of one run.

#include "engine/math/math.h"

namespace zorvik {

// A slot: the row list index it was authored for and its local position inside the content.
struct LeaderboardItemData {
    int index = 0;
    Vec3 position{0, 0, 0};
};

// The player's rank before and after a run, the score before it and the points it adds.
struct PlayerRankData {
    int startRank = 0;
    int endRank = 0;
    int startPoint = 0;
    int scoreIncrease = 0;
};

}  // namespace zorvik
