// The climb on the panel: scroll steps and climb steps, their timing, the scores the rows end on,
// where the player's row sits near the top, and how a run ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>

#include "tests/game/leaderboard/leaderboard_fixture.h"

namespace zorvik::testing {
namespace {

class LeaderboardRunTest : public LeaderboardTest {
protected:
    // A run from `startRank` with a fixed gain, on a panel already laid out.
    void Run(int startRank, int climb, int scoreGain = 30) {
        PlayerPrefs::SetInt(PlayerRankSystem::PlayerRank, startRank);
        Build(climb, scoreGain);
        Panel().ShowPanel();  // the first layout, out of the way
        Panel().FinishLeaderboard();
        Ranks().UpdateLeaderboard(1.0f, [this] { ++finished; });
    }
    // Top to bottom as the player sees them: the player's row over the row it covers.
    std::vector<int> ShownScores() {
        const std::vector<LeaderboardItem*>& rows = Panel().leaderboardItems;
        std::vector<int> seen;
        for (std::size_t j = 0; j < rows.size(); ++j)
            seen.push_back(int(j) == Panel().playerIndex ? Player().score : rows[j]->score);
        return seen;
    }
    std::vector<int> OpponentRanks() {
        std::vector<int> ranks;
        for (LeaderboardItem* row : Panel().leaderboardItems) ranks.push_back(row->rank);
        return ranks;
    }
    int finished = 0;
};

TEST_F(LeaderboardRunTest, ScrollStepsThenClimbStepsToTheTop) {
    // Eight rows, the player on slot 3, rank 10 and nine ranks to climb.
    Run(10, 9);
    ASSERT_EQ(Panel().playerIndex, 3);
    EXPECT_EQ(OpponentRanks(), (std::vector<int>{7, 8, 9, 10, 11, 12, 13, 14}));
    std::vector<int> ranks, slots;
    int lastRank = Player().rank;
    for (int i = 0; i < 60 * 10 && !screens->leagueUpPanel.IsShown(); ++i) {
        Frame();
        if (Player().rank == lastRank) continue;
        lastRank = Player().rank;
        ranks.push_back(Player().rank);
        slots.push_back(Panel().playerIndex);
    }
    // A rank is counted at the end of a step, in the frame the next step begins, so each slot
    // below is the step taken at that rank: six scroll steps (ranks 10 to 5) keep the player on
    // slot 3, then at ranks 4, 3 and 2 the row itself climbs.
    EXPECT_EQ(ranks, (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(slots, (std::vector<int>{3, 3, 3, 3, 3, 2, 1, 0, 0}));
    EXPECT_TRUE(Approximately(Player().transform.Position(), Panel().SlotWorldPosition(0), 0.5f));
    // The rows below show 2, 3, 4, ... (the top row is covered by the player).
    const std::vector<int> shown = OpponentRanks();
    EXPECT_EQ(std::vector<int>(shown.begin() + 1, shown.end()),
              (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
    for (LeaderboardItem* row : Panel().leaderboardItems) EXPECT_GE(SlotOf(*row), 0);
    EXPECT_TRUE(screens->leagueUpPanel.IsShown());
}

TEST_F(LeaderboardRunTest, RowsEndOnTheRunsScoresWithTheTopRowOnItsLastValue) {
    PlayerPrefs::SetInt(PlayerRankSystem::PlayerRank, 100);
    PlayerPrefs::SetInt(PlayerRankSystem::PlayerScore, 300);
    Build(20, 40);
    Panel().ShowPanel();
    Panel().FinishLeaderboard();
    Ranks().UpdateLeaderboard(1.0f, nullptr);
    PlayOut();
    ASSERT_TRUE(Panel().IsFinished());
    // Top to bottom, as the player sees it (the player's row over the row it covers), the scores
    // fall: everyone above is ahead, everyone below behind.
    EXPECT_EQ(Player().score, 340);
    const std::vector<LeaderboardItem*>& rows = Panel().leaderboardItems;
    const std::vector<int> seen = ShownScores();
    for (std::size_t j = 0; j + 1 < seen.size(); ++j) EXPECT_GT(seen[j], seen[j + 1]) << j;
    for (std::size_t j = 0; j < rows.size(); ++j) {
        EXPECT_EQ(rows[j]->rank, 80 + int(j) - 3);
        EXPECT_EQ(SlotOf(*rows[j]), int(j)) << "every row back on its slot";
    }
}

TEST_F(LeaderboardRunTest, EveryRunLeavesTheBoardInOrderOfPoints) {
    // The first layout, a run of no steps, a climb near the top that never scrolls, wide steps,
    // a climb to first place: under every seed nobody above the player has fewer points and
    // nobody below more, the bottom row included.
    struct Case {
        int startRank, score, climb, gain;  // climb -1: only the first layout
    };
    for (const Case& c : {Case{100, 50, -1, 0}, Case{6, 150, -1, 0}, Case{40, 80, 0, 0},
                          Case{4, 200, 2, 60}, Case{12, 90, 6, 60}, Case{10, 120, 9, 40}}) {
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            PlayerPrefs::SetInt(PlayerRankSystem::PlayerRank, c.startRank);
            PlayerPrefs::SetInt(PlayerRankSystem::PlayerScore, c.score);
            Random::Seed(seed);
            Build(std::max(c.climb, 0), c.gain);
            Panel().ShowPanel();
            if (c.climb >= 0) {
                Panel().FinishLeaderboard();
                Ranks().UpdateLeaderboard(1.0f, nullptr);
            }
            PlayOut();
            const std::vector<int> seen = ShownScores();
            for (std::size_t j = 0; j + 1 < seen.size(); ++j)
                EXPECT_GT(seen[j], seen[j + 1])
                    << "from rank " << c.startRank << ", seed " << seed << ", slot " << j;
        }
    }
}

TEST_F(LeaderboardRunTest, ARowLeavingTheFootKeepsItsRankUntilItIsOutOfSight) {
    Build();
    Panel().ShowPanel();
    PlayOut();
    const int n = int(Panel().leaderboardItems.size());
    std::vector<int> points(std::size_t(n + 1), 0);
    points.back() = 999;  // what the step at iteration 1 gives the row it wraps
    LeaderboardItem& leaving = *Panel().leaderboardItems.back();
    const int rank = leaving.rank;
    Panel().MoveDownItems(points, 1, 0.4f);
    Wait(0.15f);  // sliding out at the foot
    EXPECT_EQ(leaving.rank, rank);
    EXPECT_EQ(leaving.rankText->text, std::to_string(rank));
    EXPECT_NE(leaving.score, 999);
    Wait(0.1f);  // gone, and coming in at the top
    EXPECT_EQ(leaving.rank, rank - n);
    EXPECT_EQ(leaving.rankText->text, std::to_string(rank - n));
    EXPECT_EQ(leaving.score, 999);
    Wait(0.3f);
    // A step that comes before the row is out of sight lands it first, new rank and all.
    LeaderboardItem& hurried = *Panel().leaderboardItems.back();
    const int hurriedRank = hurried.rank;
    Panel().MoveDownItems(points, 1, 0.4f);
    Frame();
    Panel().MoveDownItems(points, 1, 0.4f);
    EXPECT_EQ(hurried.rank, hurriedRank - n);
    EXPECT_EQ(hurried.score, 999);
}

TEST_F(LeaderboardRunTest, PointListRisesEvenlyAndWeavesThePlayerIn) {
    Build();
    struct Case {
        int start, end, count, pIndex, playerStart, playerEnd;
    };
    for (const Case& c :
         {Case{40, 260, 27, 3, 50, 250}, Case{10, 40, 7, 3, 20, 30}, Case{0, 12, 9, 1, 3, 9}}) {
        Random::Seed(5);
        const std::vector<int> p = Panel().CreateRandomPointList(c.start, c.end, c.count, c.pIndex,
                                                                 c.playerStart, c.playerEnd);
        ASSERT_EQ(int(p.size()), c.count);
        EXPECT_EQ(p.front(), c.start);
        EXPECT_EQ(p.back(), c.end);
        const int k = c.count;
        const int step = (c.end - c.start) / (k - 1);
        // The player's start score sits just above the first value, unless the falling part
        // reaches that far down; its end score decides the point just below where it ends.
        if (c.pIndex + 1 < std::max(k - 8 - 1, 1)) {
            EXPECT_EQ(p[std::size_t(c.pIndex + 1)], c.playerStart);
        }
        const int below = k - c.pIndex - 1;
        EXPECT_LT(p[std::size_t(below)], c.playerEnd);
        EXPECT_GE(p[std::size_t(below)], c.playerEnd - std::max(step - 1, 1));
        // The same seed, the same list.
        Random::Seed(5);
        EXPECT_EQ(Panel().CreateRandomPointList(c.start, c.end, c.count, c.pIndex, c.playerStart,
                                                c.playerEnd),
                  p);
    }
    // With steps of at most 1 every jitter is 1 and nothing is drawn.
    Random::Seed(9);
    Rng untouched(9);
    const std::vector<int> flat = Panel().CreateRandomPointList(5, 16, 12, 3, 6, 12);
    EXPECT_EQ(Random::Shared().NextUInt(), untouched.NextUInt());
    EXPECT_EQ(flat.front(), 5);
    EXPECT_EQ(flat.back(), 16);
}

TEST_F(LeaderboardRunTest, StepsStartAfterTheDelayAndSlowDownTowardTheEnd) {
    Run(60, 12);
    const float start = float(Time::GameTime());
    std::vector<float> times;
    int lastRank = Player().rank;
    while (Player().rank > 48 && Time::GameTime() - start < 10) {
        Frame();
        if (Player().rank != lastRank) times.push_back(float(Time::GameTime()) - start);
        lastRank = Player().rank;
    }
    ASSERT_EQ(times.size(), 12u);
    // The first rank changes once its wait after the 0.95 s delay is over (0.025 s).
    EXPECT_NEAR(times[0], 0.975f, 2.5f * kFrame);
    // Gaps grow evenly by 0.15 / 12 s, then the last three by 0.12 s each.
    for (std::size_t i = 1; i < 9; ++i)
        EXPECT_NEAR(times[i] - times[i - 1], 0.025f + 0.0125f * float(i), 2 * kFrame) << i;
    const float gap8 = times[8] - times[7];
    for (std::size_t i = 9; i < 12; ++i)
        EXPECT_NEAR(times[i] - times[i - 1], gap8 + 0.12f * float(i - 8), 2 * kFrame) << i;
    // One second after the last step the continue button comes up.
    Wait(0.98f);
    EXPECT_FALSE(Closable());
    Wait(0.05f);
    EXPECT_TRUE(Closable());
}

TEST_F(LeaderboardRunTest, ARunWithoutStepsEndsAfterTheDelayAndASecond) {
    Run(50, 0);
    EXPECT_FLOAT_EQ(Player().transform.LocalScale().x, 1);  // no highlight
    Wait(1.93f);
    EXPECT_FALSE(Closable());
    EXPECT_EQ(Player().score, Ranks().CurrentScore() - 30);  // no count-up either
    Wait(0.08f);
    EXPECT_TRUE(Closable());
    Tap(*Panel().continueButton);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(RunOpen());
}

TEST_F(LeaderboardRunTest, TheFirstRunOfAnAppRunEndsOnceAndPromotesOnce) {
    // Rank 2, one rank to climb, the panel never shown before: its first layout runs a run of
    // no steps alongside, which must not make an end-of-run check of its own.
    PlayerPrefs::SetInt(PlayerRankSystem::PlayerRank, 2);
    Build(1, 5);
    int reached = 0;
    Panel().OnReachFirstPlace.Subscribe(this, &reached, [&reached] { ++reached; });
    Ranks().UpdateLeaderboard(1.0f, [this] { ++finished; });
    Wait(4);
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(LeagueSystem::League), 1);
    EXPECT_FALSE(Closable()) << "a first place waits for the promotion panel";
}

TEST_F(LeaderboardRunTest, ARunNearTheTopDrawsThePlayerOnTheSlotOfItsRank) {
    // A climb from 5 to 2 ends with the player's row moved up to slot 1.
    Run(5, 3);
    PlayOut();
    ASSERT_EQ(Panel().playerIndex, 1);
    Tap(*Panel().continueButton);
    // The next run starts at rank 2: on slot 1, with rank 1 above it and 3, 4, ... below.
    Ranks().rankIncrease = {0, 0};
    Ranks().UpdateLeaderboard(1.0f, nullptr);
    EXPECT_EQ(Panel().playerIndex, 1);
    EXPECT_EQ(OpponentRanks()[0], 1);
    EXPECT_EQ(OpponentRanks()[2], 3);
    EXPECT_TRUE(Approximately(Player().transform.Position(), Panel().SlotWorldPosition(1), 0.5f));
    // Far from the top it is back on the authored slot.
    PlayOut();
    Tap(*Panel().continueButton);
    Ranks().ResetRank();
    Ranks().UpdateLeaderboard(1.0f, nullptr);
    EXPECT_EQ(Panel().playerIndex, Panel().DefaultPlayerIndex());
}

TEST_F(LeaderboardRunTest, ShowButtonOpensTheBoardToLookAndContinueClosesIt) {
    Build();
    EXPECT_FALSE(RunOpen());
    Tap(menu->button);
    EXPECT_TRUE(RunOpen());
    EXPECT_TRUE(Closable());
    EXPECT_EQ(Player().rank, 100);
    EXPECT_EQ(Player().score, 50);
    EXPECT_EQ(Panel().leaderboardItems[4]->score, 49) << "the row below is one point behind";
    Tap(*Panel().continueButton);
    EXPECT_FALSE(RunOpen());
    EXPECT_EQ(finished, 0);
}

TEST_F(LeaderboardRunTest, TopRanksShowTheirBadgeInsteadOfTheNumber) {
    Build();
    LeaderboardItem& row = *Panel().leaderboardItems[0];
    struct Case {
        int rank;
        const Sprite* badge;
        int shown;
    };
    for (const Case& c : {Case{1, &kBadges[0], 1}, Case{3, &kBadges[2], 3}, Case{4, nullptr, 4},
                          Case{0, &kBadges[0], 1}, Case{2000000, nullptr, 999999}}) {
        row.SetRank(c.rank);
        EXPECT_EQ(row.rank, c.shown);
        EXPECT_EQ(row.rankImage->IsEnabled(), c.badge != nullptr) << c.rank;
        EXPECT_EQ(row.rankText->IsEnabled(), c.badge == nullptr) << c.rank;
        if (c.badge) {
            EXPECT_EQ(row.rankImage->sprite, c.badge);
        } else {
            EXPECT_EQ(row.rankText->text, std::to_string(c.shown));
        }
    }
}

TEST_F(LeaderboardRunTest, NewIdentitiesComeFromTheAuthoredLists) {
    Build();
    std::set<const Sprite*> avatars;
    std::set<std::string> names;
    LeaderboardItem& row = *Panel().leaderboardItems[0];
    for (int i = 0; i < 400; ++i) {
        row.SetRandomNameIcon();
        avatars.insert(row.playerIcon->sprite);
        names.insert(row.nameText->text);
    }
    EXPECT_EQ(avatars.size(), 5u) << "the four common avatars and the rare one";
    EXPECT_TRUE(avatars.count(&kRare[0]));
    EXPECT_EQ(names, (std::set<std::string>{"Ana", "Bo", "Cai", "Dee"}));
}

}  // namespace
}  // namespace zorvik::testing
