#pragma once
// The leaderboard's object trees as a designer would lay them out: the rows, the leaderboard
// panel with its masked list, the promotion panel, the profile editor and the menu's leaderboard
// button with the league label. The scene assembly builds them on the overlay canvas before the
// scene starts:
//
//     LeaderboardMenuButton button = BuildLeaderboardMenuButton(menu.slots.rightColumn);
//     LeaderboardScreens screens = BuildLeaderboard(scene, overlay.transform, content, data,
//     button); gameplayController.playerRankSystem = &screens.playerRankSystem;
//
// `data` must outlive the scene: the rows keep a pointer to it.

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/leaderboard/customization_panel_controller.h"
#include "game/leaderboard/leaderboard_content.h"
#include "game/leaderboard/leaderboard_panel.h"
#include "game/leaderboard/league_system.h"
#include "game/leaderboard/league_up_panel.h"
#include "game/leaderboard/player_rank_system.h"

namespace zorvik {

struct LeaderboardMenuButton {
    // The button and the label together: the feature switch hides both.
    GameObject& holder;
    Button& button;
    Image& leagueIcon;
    Text& leagueName;
};

struct LeaderboardScreens {
    // Carries the rank and league systems; the feature switch turns the whole leaderboard off here.
    GameObject& root;
    PlayerRankSystem& playerRankSystem;
    LeagueSystem& leagueSystem;
    LeaderboardPanel& panel;
    LeagueUpPanel& leagueUpPanel;
    CustomizationPanelController& customization;
};

// One row of `width` x kRowHeight; the player's own row is drawn brighter.
LeaderboardItem& BuildLeaderboardRow(Transform& parent, const std::string& name,
                                     const LeaderboardData& data, bool isPlayer);
// The leaderboard button and the league label, filling `column` from its top.
LeaderboardMenuButton BuildLeaderboardMenuButton(Transform& column);
LeaderboardScreens BuildLeaderboard(Scene& scene, Transform& overlay,
                                    const LeaderboardContent& content, const LeaderboardData& data,
                                    const LeaderboardMenuButton& menuButton);

// The parts, each filling `parent`.
LeaderboardPanel& BuildLeaderboardPanel(Transform& parent, const LeaderboardContent& content,
                                        const LeaderboardData& data);
LeagueUpPanel& BuildLeagueUpPanel(Transform& parent);
CustomizationPanelController& BuildCustomizationPanel(Transform& parent,
                                                      const LeaderboardContent& content,
                                                      const LeaderboardData& data,
                                                      LeaderboardItem& playerRow);

namespace leaderboard_look {
inline constexpr float kRowWidth = 900;
inline constexpr float kRowHeight = 132;
inline constexpr float kRowSpacing = 148;
}  // namespace leaderboard_look

}  // namespace zorvik
