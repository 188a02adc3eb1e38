// The menu's way into the leaderboard: a trophy button with the current league under it.

#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_theme.h"
#include "game/leaderboard/leaderboard_builder.h"
#include "game/leaderboard/won_level_leaderboard.h"
#include "game/ui/shell_look.h"

namespace zorvik {

LeaderboardMenuButton BuildLeaderboardMenuButton(Transform& column) {
    // Below the settings gear, which shares the top of the column.
    RectTransform& holder = ui::CreateRect(column, "LeaderboardButton", {200, 330});
    holder.Place({0.5f, 1}, {200, 330}, {0, -300});
    Button& button = ui::CreateIconButton(holder.transform, "ShowButton", shell::Art("trophy"), 150,
                                          ui::theme::kPurple);
    shell::RectOf(button).Place({0.5f, 1}, {150, 150}, {0, -75});
    Image& icon = ui::CreateImage(holder.transform, "LeagueIcon", nullptr, {96, 96});
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    icon.rectTransform().Place({0.5f, 1}, {96, 96}, {0, -210});
    Text& name = shell::DisplayText(holder.transform, "LeagueName", "", 34, {200, 60});
    name.wrap = false;
    name.resizeTextForBestFit = true;
    name.resizeTextMinSize = 20;
    name.resizeTextMaxSize = 34;
    name.raycastTarget = false;
    name.rectTransform().Place({0.5f, 1}, {200, 60}, {0, -290});
    return LeaderboardMenuButton{holder.gameObject, shell::Chunky(button), icon, name};
}

LeaderboardScreens BuildLeaderboard(Scene& scene, Transform& overlay,
                                    const LeaderboardContent& content, const LeaderboardData& data,
                                    const LeaderboardMenuButton& menuButton) {
    GameObject& root = scene.CreateGameObject("Leaderboard", &overlay);
    RectTransform::Ensure(root).Stretch();
    PlayerRankSystem& ranks = root.AddComponent<PlayerRankSystem>();
    ranks.playerStartRank = content.playerStartRank;
    ranks.scoreIncrease = content.scoreIncrease;
    ranks.rankIncrease = content.rankIncrease;

    LeaderboardPanel& panel = BuildLeaderboardPanel(root.transform, content, data);
    CustomizationPanelController& editor =
        BuildCustomizationPanel(root.transform, content, data, *panel.player);
    LeagueUpPanel& leagueUp = BuildLeagueUpPanel(root.transform);
    ranks.leaderboardPanel = &panel;
    panel.playerRankSystem = &ranks;
    panel.leagueUpPanel = &leagueUp;
    panel.showButton = &menuButton.button;
    panel.customizationPanel = &editor.gameObject;

    LeagueSystem& leagues = root.AddComponent<LeagueSystem>();
    leagues.leaderboard = &panel;
    leagues.leagueData = content.Leagues();
    leagues.leagueUpPanel = &leagueUp;
    leagues.leagueNameText = &menuButton.leagueName;
    leagues.leagueIcon = &menuButton.leagueIcon;
    root.AddComponent<WonLevelLeaderboard>();
    return LeaderboardScreens{root, ranks, leagues, panel, leagueUp, editor};
}

}  // namespace zorvik
