#pragma once
// The leaderboard as the game builds it (rows, panel, promotion, profile editor, menu button) on a
// portrait canvas, with a small authored table, an in-memory store and a seeded generator.
// Pictures are stand-ins, so tests can tell which one a row or a tile shows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/ui_pointer_claims.h"
#include "engine/services/localization.h"
#include "engine/store/player_prefs.h"
#include "engine/store/store.h"
#include "engine/ui/event_system.h"
#include "engine/ui/on_screen_keyboard.h"
#include "engine/ui/ui_factory.h"
#include "game/leaderboard/leaderboard_builder.h"

namespace zorvik::testing {

inline const Sprite kFlags[] = {{"flag_a"}, {"flag_b"}, {"flag_c"}};
inline const Sprite kAvatars[] = {{"avatar_a"}, {"avatar_b"}, {"avatar_c"}, {"avatar_d"}};
inline const Sprite kRare[] = {{"rare_a"}};
inline const Sprite kBadges[] = {{"badge_1"}, {"badge_2"}, {"badge_3"}};
inline const Sprite kLeagueIcons[] = {{"league_0"}, {"league_1"}, {"league_2"}};

class LeaderboardTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    LeaderboardTest() {
        Screen::Set(1080, 1920);
        Input::Reset();
        UiPointerClaims::Reset();
        OnScreenKeyboard::Close();
        Localization::Reset();
        Random::Seed(7);
        content.rows = 8;
        content.playerIndex = 3;
        content.playerStartRank = 100;
        content.scoreIncrease = {20, 60};
        content.rankIncrease = {8, 24};
        content.nameCharacterLimit = 16;
        content.leagues = {{"", "Bronze League"}, {"", "Silver League"}, {"", "Gold League"}};
        for (const Sprite& s : kFlags) data.countryFlags.push_back(&s);
        for (const Sprite& s : kAvatars) data.playerFakeIcons.push_back(&s);
        for (const Sprite& s : kRare) data.playerIcons.push_back(&s);
        for (const Sprite& s : kBadges) data.rankIcons.push_back(&s);
        data.names = {"Ana", "Bo", "Cai", "Dee"};
    }
    ~LeaderboardTest() override {
        Time::SetTimeScale(1);
        Input::Reset();
        OnScreenKeyboard::Close();
        Localization::Reset();
    }
    void SetUp() override { Store::OpenInMemory(); }
    void TearDown() override {
        scene.reset();
        Store::Close();
    }

    // Builds and starts the scene; `rankStep` fixes the ranks (and `scoreStep` the points) of
    // every run when given, so a test can say where a run ends.
    void Build(int rankStep = -1, int scoreStep = -1) {
        if (rankStep >= 0) content.rankIncrease = {rankStep, rankStep};
        if (scoreStep >= 0) content.scoreIncrease = {scoreStep, scoreStep};
        screens.reset();
        menu.reset();
        scene.reset();
        scene = std::make_unique<Scene>();
        Canvas& canvas = ui::CreateCanvas(*scene);
        RectTransform& column = ui::CreatePanel(canvas.transform, "RightColumn");
        menu =
            std::make_unique<LeaderboardMenuButton>(BuildLeaderboardMenuButton(column.transform));
        screens = std::make_unique<LeaderboardScreens>(
            BuildLeaderboard(*scene, canvas.transform, content, data, *menu));
        std::vector<LeagueSystem::LeagueData> ladder;
        for (std::size_t i = 0; i < content.leagues.size(); ++i)
            ladder.push_back({&kLeagueIcons[i % 3], content.leagues[i].leagueName});
        screens->leagueSystem.leagueData = ladder;
        scene->Start();
        Frame();
    }

    void Frame() {
        scene->Step(kFrame);
        Input::BeginFrame();
    }
    // Frames until `seconds` of game time have passed.
    void Wait(float seconds) {
        for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i) Frame();
    }
    void Tap(const Component& widget) {
        const Vec2 at = RectTransform::Of(widget.transform)->WorldBounds().Center();
        Input::PointerDown(0, at);
        Frame();
        Input::PointerUp(0, at);
        Frame();
    }

    LeaderboardPanel& Panel() { return screens->panel; }
    LeaderboardItem& Player() { return *screens->panel.player; }
    PlayerRankSystem& Ranks() { return screens->playerRankSystem; }
    CustomizationPanelController& Editor() { return screens->customization; }
    bool RunOpen() { return Panel().gameObject.IsActiveSelf(); }
    bool Closable() { return Panel().closeButton->IsActiveInHierarchy() && Panel().IsFinished(); }
    // Slot each opponent row sits on now, by its position.
    int SlotOf(const LeaderboardItem& row) {
        for (std::size_t i = 0; i < Panel().leaderboardItemData.size(); ++i)
            if (Approximately(row.transform.LocalPosition(),
                              Panel().leaderboardItemData[i].position, 0.5f))
                return int(i);
        return -1;
    }
    // Runs a whole climb to its end (the continue button, or the promotion panel).
    void PlayOut() {
        for (int i = 0;
             i < 60 * 30 && !Panel().IsFinished() && !screens->leagueUpPanel.IsShown() && RunOpen();
             ++i)
            Frame();
    }

    LeaderboardContent content;
    LeaderboardData data;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<LeaderboardMenuButton> menu;
    std::unique_ptr<LeaderboardScreens> screens;
};

}  // namespace zorvik::testing
