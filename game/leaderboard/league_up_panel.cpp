/*
 * Fills the promotion pop-up with the two leagues it is handed, starts its animation and holds the
 * continue button back for a moment. The button's click, wired once in Awake, hides the panel.
 */
#include "game/leaderboard/league_up_panel.h"

#include "engine/tween/tween.h"
#include "game/ui/extension_method.h"

namespace zorvik {

void LeagueUpPanel::Awake() {
    HidePanel(true);
    if (!continueButton) return;
    continueButton->onClick.Subscribe(this, &LeagueUpPanel::Close);
    ExtensionMethod::PlayButtonClickSound(*continueButton);
}

void LeagueUpPanel::UpgradeLeague(const LeagueSystem::LeagueData& oldLeague,
                                  const LeagueSystem::LeagueData& newLeague) {
    ShowPanel();
    if (oldLeagueIcon) oldLeagueIcon->sprite = oldLeague.leagueIcon;
    if (oldLeagueName) oldLeagueName->text = LeagueSystem::LeagueName(oldLeague);
    if (newLeagueIcon) newLeagueIcon->sprite = newLeague.leagueIcon;
    if (newLeagueName) newLeagueName->text = LeagueSystem::LeagueName(newLeague);
    if (continueButton) {
        continueButton->gameObject.SetActive(false);
        const Ref<Button> button = continueButton;
        // Captures the Ref by value and tests it, as the button may be gone by then. Unscaled time
        // lets the delay run out even while game time is stopped.
        tween::DelayedCall(
            kContinueDelay,
            [button] {
                if (button) button->gameObject.SetActive(true);
            },
            /*unscaled=*/true)
            .SetTarget(*this);
    }
    if (animator) animator->Play(kLeagueUpState, 0);
}

}  // namespace zorvik
