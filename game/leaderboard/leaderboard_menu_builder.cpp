// The menu's way into the leaderboard: a trophy button with the current league under it.

#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_theme.h"
#include "game/leaderboard/leaderboard_builder.h"
#include "game/leaderboard/won_level_leaderboard.h"
#include "game/ui/label_pill.h"
#include "game/ui/shell_look.h"

namespace zorvik {

namespace {
// The width of the labels under the menu's round buttons.
constexpr float kLabelWidth = 180;
}  // namespace

LeaderboardMenuButton BuildLeaderboardMenuButton(Transform& column) {
    // Below the settings gear, which shares the top of the column; the look of the round buttons
    // down the other side, the league's badge on the button and its name on the label.
    RectTransform& holder = ui::CreateRect(column, "LeaderboardButton", {220, 250});
    holder.Place({0.5f, 1}, {220, 250}, {0, -290});
    Button& button = ui::CreateIconButton(holder.transform, "ShowButton", shell::Art("trophy"), 150,
                                          ui::theme::kPurple);
    shell::RectOf(button).Place({0.5f, 1}, {150, 150}, {0, -75});
    if (Transform* picture = button.transform.Find("Icon"))
        RectTransform::Ensure(picture->gameObject).SetSizeDelta({111, 111});
    Image& icon = ui::CreateImage(holder.transform, "LeagueIcon", nullptr, {78, 78});
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    icon.rectTransform().Place({0.5f, 1}, {78, 78}, {58, -128});
    // As wide as the menu's other labels and centred under the button, so it keeps the column's
    // margin to the screen's edge; a name too long for one line goes onto two.
    Image& pill = ui::CreateRoundedImage(holder.transform, "LabelPill", {kLabelWidth, 62},
                                         ui::theme::kInk.WithAlpha(0.85f), 31);
    pill.rectTransform().SetPivot({0.5f, 1});
    pill.rectTransform().Place({0.5f, 1}, {kLabelWidth, 62}, {0, -159});
    pill.raycastTarget = false;
    Text& name = shell::DisplayText(pill.transform, "LeagueName", "", 32, {kLabelWidth - 20, 84});
    name.wrap = true;
    name.resizeTextForBestFit = true;
    name.resizeTextMinSize = 20;
    name.resizeTextMaxSize = 32;
    name.raycastTarget = false;
    LabelPill& fit = pill.gameObject.AddComponent<LabelPill>();
    fit.label = &name;
    fit.padding = 10;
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
