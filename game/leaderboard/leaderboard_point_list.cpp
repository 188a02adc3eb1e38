// The scores a run shows, from the bottom of the virtual table upward: a line rising evenly from
// the first value to the last, each point a little above it, with the player's start score woven
// in at the start and its end score just above the row it ends over and below every row it ends
// under.

#include <algorithm>

#include "engine/core/random.h"
#include "game/leaderboard/leaderboard_panel.h"

namespace zorvik {

std::vector<int> LeaderboardPanel::CreateRandomPointList(int startPoint, int endPoint, int count,
                                                         int pIndex, int playerStartScore,
                                                         int playerEndScore) const {
    const int n = RowCount();
    const int k = count;
    std::vector<int> points(std::size_t(std::max(k, 0)), 0);
    if (k <= 0) return points;
    const int step = k == 1 ? 0 : (endPoint - startPoint) / (k - 1);
    auto jitter = [step] { return step <= 1 ? 1 : Random::Range(1, step); };
    auto put = [&points, k](int index, int value) {
        if (index >= 0 && index < k) points[std::size_t(index)] = value;
    };

    int v = startPoint;
    if (n >= 3) {
        for (int i = 0; i <= n - 3; ++i) {
            if (i == pIndex) {
                put(pIndex + 1, playerStartScore);
                v = playerStartScore;
            } else {
                put(i + 1, v + jitter());
                v += step;
            }
        }
    }
    if (k > 2 * n - 4) {
        for (int t = n - 1; t <= k - n + 2; ++t) {
            put(t, v + jitter());
            v += step;
        }
    }
    if (k >= 3) {
        int b = endPoint;
        for (int i = k - 2; i >= std::max(k - n - 1, 1); --i) {
            jitter();  // thrown away; a seeded run repeats its table only with this draw
            const int j = jitter();
            if (i == k - pIndex - 1) {
                put(i, playerEndScore - j);
                b = playerEndScore;
            } else {
                put(i, b - j);
                b -= step;
            }
        }
    }
    put(0, startPoint);
    put(k - 1, endPoint);
    // Everyone who ends above the player is ahead of the player's end score, each row ahead of
    // the one below it: wide steps would otherwise let the falling line dip under the player.
    int below = playerEndScore;
    for (int i = std::max(k - pIndex, 0); i < k; ++i) {
        int& point = points[std::size_t(i)];
        point = std::max(point, below + 1);
        below = point;
    }
    return points;
}

}  // namespace zorvik
