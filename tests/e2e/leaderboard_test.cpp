// The leaderboard in the real game, headless: the bot wins levels, watches each climb and closes
// it; the summary it prints carries the stored rank, score and league, which a second run on the
// same save continues from.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/e2e/run_zorvik.h"

namespace zorvik::e2e {
namespace {

TEST(LeaderboardTest, EveryWonLevelClimbsTheBoardAndTheClimbIsKept) {
    TempDir data;
    const RunResult first =
        RunZorvik({"--headless", "--autoplay", "3", "--seed", "8", "--data-dir", data.Path()});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const nlohmann::json one = AutoplaySummary(first);
    ASSERT_TRUE(one.is_object()) << first.out;
    // Two climbs watched to their end (the third win ends the run on its success screen).
    EXPECT_EQ(one["leaderboardRuns"], 2);
    const int rank = one["leaderboardRank"];
    const int score = one["leaderboardScore"];
    EXPECT_LT(rank, 100 - 2 * 8 + 1) << "at least the weakest run's ranks, twice";
    EXPECT_GE(score, 50 + 2 * 20);

    const RunResult second =
        RunZorvik({"--headless", "--autoplay", "2", "--seed", "9", "--data-dir", data.Path()});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const nlohmann::json two = AutoplaySummary(second);
    EXPECT_EQ(two["leaderboardRuns"], 1);
    EXPECT_LT(two["leaderboardRank"].get<int>(), rank) << "the climb goes on from where it was";
    EXPECT_GT(two["leaderboardScore"].get<int>(), score);
    EXPECT_EQ(two["league"], 0);
}

}  // namespace
}  // namespace zorvik::e2e
