// The rank and score arithmetic of a run: what is stored, when, and what the panel is handed.

#include <gtest/gtest.h>

#include "game/core/gameplay_controller.h"
#include "tests/game/leaderboard/leaderboard_fixture.h"

namespace zorvik::testing {
namespace {

class PlayerRankTest : public LeaderboardTest {};

TEST_F(PlayerRankTest, RunsStoreTheirOutcomeBeforeTheClimb) {
    struct Case {
        const char* name;
        int storedRank;  // 0: nothing stored
        int storedScore;
        Int2 rankIncrease;
        Int2 scoreIncrease;
        float successRate;
        int endRank;
        int endScore;
    };
    // Equal ends of a range make a run's gain independent of the random factor.
    const Case cases[] = {
        {"first run", 0, 0, {10, 10}, {30, 30}, 1.0f, 90, 80},
        {"weakest run", 40, 200, {6, 30}, {20, 60}, 0.0f, 34, 220},
        {"gain beyond the top stops at 1", 5, 70, {10, 10}, {25, 25}, 0.5f, 1, 95},
        {"from rank 2", 2, 70, {1, 1}, {1, 1}, 1.0f, 1, 71},
        {"rank 1 already", 1, 70, {4, 4}, {4, 4}, 1.0f, 1, 74},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.reset();
        Store::Close();
        Store::OpenInMemory();
        if (c.storedRank) PlayerPrefs::SetInt(PlayerRankSystem::PlayerRank, c.storedRank);
        if (c.storedScore) PlayerPrefs::SetInt(PlayerRankSystem::PlayerScore, c.storedScore);
        content.rankIncrease = c.rankIncrease;
        content.scoreIncrease = c.scoreIncrease;
        Build();
        const int startRank = Ranks().CurrentRank();
        Ranks().UpdateLeaderboard(c.successRate, nullptr);
        // Stored at once, before any frame of the climb.
        EXPECT_EQ(PlayerPrefs::GetInt(PlayerRankSystem::PlayerRank), c.endRank);
        EXPECT_EQ(PlayerPrefs::GetInt(PlayerRankSystem::PlayerScore), c.endScore);
        EXPECT_EQ(Ranks().CurrentRank(), c.endRank);
        EXPECT_EQ(Ranks().CurrentScore(), c.endScore);
        // The panel starts from the old rank.
        EXPECT_EQ(Player().rank, startRank);
        EXPECT_TRUE(RunOpen());
    }
}

TEST_F(PlayerRankTest, SeededRunsDrawTheRankFactorThenTheScoreFactor) {
    Build();
    Panel().ShowPanel();  // the first show lays the table out with draws of its own
    struct Case {
        std::uint64_t seed;
        float successRate;
    };
    for (const Case& c : {Case{11, 1.0f}, Case{12, 0.2f}, Case{13, 0.6f}, Case{14, 0.95f}}) {
        const int rank = Ranks().CurrentRank();
        const int score = Ranks().CurrentScore();
        Random::Seed(c.seed);
        Rng twin(c.seed);
        const float rankFactor = twin.Range(0.8f, 1.1f);
        const float scoreFactor = twin.Range(0.8f, 1.1f);
        Ranks().UpdateLeaderboard(c.successRate, nullptr);
        const int rankGain = int(rankFactor * 16.0f * c.successRate + 8.0f);
        const int scoreGain = int(scoreFactor * 40.0f * c.successRate + 20.0f);
        EXPECT_EQ(Ranks().CurrentRank(), std::max(rank - rankGain, 1)) << c.seed;
        EXPECT_EQ(Ranks().CurrentScore(), score + scoreGain) << c.seed;
        // Within the authored range whatever the factor.
        EXPECT_GE(rankGain, 8);
        EXPECT_LE(rankGain, int(1.1f * 16 + 8));
        PlayOut();
        Panel().FinishLeaderboard();
    }
}

TEST_F(PlayerRankTest, ReachingFirstPlaceRestartsTheRankAndKeepsTheScore) {
    PlayerPrefs::SetInt(PlayerRankSystem::PlayerRank, 3);
    PlayerPrefs::SetInt(PlayerRankSystem::PlayerScore, 400);
    Build(/*rankStep=*/5, /*scoreStep=*/10);
    Ranks().UpdateLeaderboard(1.0f, nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerRankSystem::PlayerRank), 1);  // during the climb
    PlayOut();
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerRankSystem::PlayerRank), 100);
    EXPECT_EQ(Ranks().CurrentRank(), 100);
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerRankSystem::PlayerScore), 410);
}

TEST_F(PlayerRankTest, ADamagedStoreReadsAsANewPlayer) {
    PlayerPrefs::SetInt(PlayerRankSystem::PlayerRank, 0);
    PlayerPrefs::SetInt(PlayerRankSystem::PlayerScore, -5);
    Build(/*rankStep=*/10, /*scoreStep=*/10);
    EXPECT_EQ(Ranks().CurrentRank(), 100);
    EXPECT_EQ(Ranks().CurrentScore(), 0);
    Ranks().UpdateLeaderboard(1.0f, nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerRankSystem::PlayerRank), 90);  // no promotion from 0
}

TEST_F(PlayerRankTest, SetRankStoresWithoutMovingTheRankInMemory) {
    Build();
    Ranks().SetRank(42);
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerRankSystem::PlayerRank), 42);
    EXPECT_EQ(Ranks().CurrentRank(), 100);
    Ranks().Init();
    EXPECT_EQ(Ranks().CurrentRank(), 42);
}

TEST_F(PlayerRankTest, ShowLeaderboardWakesTheRankSystemAndRunsWithAnyRate) {
    Build();
    GameplayController& controller =
        scene->CreateGameObject("GameplayController").AddComponent<GameplayController>();
    controller.playerRankSystem = &Ranks();
    Ranks().gameObject.SetActive(false);
    int finished = 0;
    controller.ShowLeaderboard([&finished] { ++finished; });
    EXPECT_TRUE(Ranks().gameObject.IsActiveSelf());
    // A rate from 0.2 to 1: at least a fifth of the range above the weakest run.
    const int gain = 100 - Ranks().CurrentRank();
    EXPECT_GE(gain, int(0.8f * 16 * 0.2f + 8));
    EXPECT_LE(gain, int(1.1f * 16 + 8));
    PlayOut();
    EXPECT_EQ(finished, 0);
    Tap(*Panel().continueButton);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(RunOpen());
}

}  // namespace
}  // namespace zorvik::testing
