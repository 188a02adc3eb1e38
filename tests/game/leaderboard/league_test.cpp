// Promotion: the league moves up one step when a run ends on rank 1, the promotion panel shows
// the old and new league, and closing it ends the run; the top league promotes nobody.

#include <gtest/gtest.h>

#include "tests/game/leaderboard/leaderboard_fixture.h"

namespace zorvik::testing {
namespace {

class LeagueTest : public LeaderboardTest {
protected:
    // A run from rank 3 that ends on rank 1.
    void WinFirstPlace(int storedLeague) {
        PlayerPrefs::SetInt(PlayerRankSystem::PlayerRank, 3);
        if (storedLeague >= 0) PlayerPrefs::SetInt(LeagueSystem::League, storedLeague);
        Build(/*rankStep=*/5, /*scoreStep=*/10);
        Ranks().UpdateLeaderboard(1.0f, [this] { ++finished; });
        PlayOut();
    }
    LeagueUpPanel& Promotion() { return screens->leagueUpPanel; }
    int finished = 0;
};

TEST_F(LeagueTest, FirstPlaceInTheFirstLeaguePromotesAndClosingEndsTheRun) {
    WinFirstPlace(-1);
    EXPECT_EQ(PlayerPrefs::GetInt(LeagueSystem::League, -1), 1);
    ASSERT_TRUE(Promotion().IsShown());
    EXPECT_EQ(Promotion().oldLeagueName->text, "Bronze League");  // no table: the name itself
    EXPECT_EQ(Promotion().newLeagueName->text, "Silver League");
    EXPECT_EQ(Promotion().oldLeagueIcon->sprite, &kLeagueIcons[0]);
    EXPECT_EQ(Promotion().newLeagueIcon->sprite, &kLeagueIcons[1]);
    EXPECT_EQ(screens->leagueUpPanel.animator->CurrentState(), LeagueUpPanel::kLeagueUpState);
    EXPECT_FALSE(Closable()) << "the board waits for the promotion";
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerRankSystem::PlayerRank), 100);

    // The continue button comes half a real second later, slow motion or not.
    Time::SetTimeScale(0.1f);
    Button& next = *Promotion().continueButton;
    EXPECT_FALSE(next.gameObject.IsActiveSelf());
    int frames = 0;
    for (; !next.gameObject.IsActiveSelf() && frames < 100; ++frames) Frame();
    // The frame the panel opened in counts toward the wait.
    EXPECT_NEAR(float(frames) * kFrame, 0.5f, 1.5f * kFrame);
    Time::SetTimeScale(1);

    EXPECT_EQ(finished, 0);
    Tap(next);
    EXPECT_FALSE(Promotion().IsShown());
    EXPECT_EQ(finished, 1) << "closing the promotion ends the run";
    EXPECT_FALSE(RunOpen());
    // The menu's label follows the promotion.
    EXPECT_EQ(menu->leagueName.text, "Silver League");
    EXPECT_EQ(menu->leagueIcon.sprite, &kLeagueIcons[1]);
}

TEST_F(LeagueTest, FirstPlaceInTheTopLeagueEndsTheRunAtOnce) {
    WinFirstPlace(2);
    EXPECT_EQ(PlayerPrefs::GetInt(LeagueSystem::League), 2);
    EXPECT_FALSE(Promotion().IsShown());
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(RunOpen());
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerRankSystem::PlayerRank), 100) << "the rank still restarts";
}

TEST_F(LeagueTest, TheLabelShowsTheStoredLeagueTranslated) {
    Localization::AddLanguage({"Deutsch", "de", {{"Gold League", "Gold-Liga"}}});
    ASSERT_TRUE(Localization::SetCurrentLanguage("de"));
    PlayerPrefs::SetInt(LeagueSystem::League, 2);
    Build();
    EXPECT_EQ(menu->leagueName.text, "Gold-Liga");
    EXPECT_EQ(menu->leagueIcon.sprite, &kLeagueIcons[2]);
    EXPECT_EQ(&screens->leagueSystem.GetCurrentLeagueData(), &screens->leagueSystem.leagueData[2]);
}

TEST_F(LeagueTest, AStoredLeagueBeyondTheLadderReadsAsTheTop) {
    PlayerPrefs::SetInt(LeagueSystem::League, 7);
    Build();
    EXPECT_EQ(screens->leagueSystem.CurrentLeague(), 2);
    EXPECT_EQ(menu->leagueName.text, "Gold League");
}

TEST_F(LeagueTest, PromotionPanelHiddenAtStartEndsNoRun) {
    Build();
    EXPECT_FALSE(Promotion().IsShown());
    EXPECT_FALSE(Promotion().gameObject.IsActiveSelf());
    // A later hide with no run in progress calls nothing.
    Promotion().HidePanel(true);
    EXPECT_EQ(finished, 0);
}

}  // namespace
}  // namespace zorvik::testing
