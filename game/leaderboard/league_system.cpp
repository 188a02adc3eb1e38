#include "game/leaderboard/league_system.h"

#include <algorithm>

#include "engine/services/localization.h"
#include "engine/store/player_prefs.h"
#include "game/leaderboard/leaderboard_panel.h"
#include "game/leaderboard/league_up_panel.h"

namespace zorvik {

void LeagueSystem::Awake() {
    if (leaderboard) leaderboard->OnReachFirstPlace.Subscribe(this, &LeagueSystem::IncreaseLeague);
    // A stored index the ladder does not have (a shorter ladder in a new build, a damaged store)
    // reads as the nearest league.
    const int last = std::max(int(leagueData.size()) - 1, 0);
    _currentLeague = std::clamp(PlayerPrefs::GetInt(League, 0), 0, last);
    SetIcon();
    SetName();
    if (leaderboard) leaderboard->OnPanelShown.Subscribe(this, &LeagueSystem::RefreshLabel);
    // The menu shows the label while the promotion is still fresh, so it follows at once.
    if (leagueUpPanel) leagueUpPanel->OnPanelHidden.Subscribe(this, &LeagueSystem::RefreshLabel);
}

void LeagueSystem::RefreshLabel() {
    SetIcon();
    SetName();
}

void LeagueSystem::IncreaseLeague() {
    const int next = _currentLeague + 1;
    if (next >= int(leagueData.size())) {
        // The top league: nobody to promote; hiding the panel ends the run.
        if (leagueUpPanel) leagueUpPanel->HidePanel(true);
        return;
    }
    _currentLeague = next;
    PlayerPrefs::SetInt(League, next);
    ShowLeagueIncrease();
}

void LeagueSystem::ShowLeagueIncrease() {
    if (!leagueUpPanel || _currentLeague < 1 || _currentLeague >= int(leagueData.size())) return;
    leagueUpPanel->UpgradeLeague(leagueData[std::size_t(_currentLeague - 1)],
                                 leagueData[std::size_t(_currentLeague)]);
}

const LeagueSystem::LeagueData& LeagueSystem::GetCurrentLeagueData() const {
    static const LeagueData kNone;
    return leagueData.empty() ? kNone : leagueData[std::size_t(_currentLeague)];
}

void LeagueSystem::SetIcon() {
    if (leagueIcon) leagueIcon->sprite = GetCurrentLeagueData().leagueIcon;
}

void LeagueSystem::SetName() {
    if (leagueNameText) leagueNameText->text = LeagueName(GetCurrentLeagueData());
}

std::string LeagueSystem::LeagueName(const LeagueData& league) {
    return Localization::ReplaceTokens(
        Localization::Translate(league.leagueName, league.leagueName));
}

}  // namespace zorvik
