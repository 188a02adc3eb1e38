// Where the avatar and the flag tabs take their choices from and keep the chosen one.

#include "game/core/player_pref_keys.h"
#include "game/leaderboard/country_selection_panel.h"
#include "game/leaderboard/icon_selection_panel.h"

namespace zorvik {

const std::vector<const Sprite*>& IconSelectionPanel::Choices() const {
    return leaderboardData->playerFakeIcons;
}
int IconSelectionPanel::StoredIndex() const {
    return PlayerPrefKeys::GetSelectedIcon();
}
void IconSelectionPanel::Store(int index) const {
    PlayerPrefKeys::SetSelectedIcon(index);
}

const std::vector<const Sprite*>& CountrySelectionPanel::Choices() const {
    return leaderboardData->countryFlags;
}
int CountrySelectionPanel::StoredIndex() const {
    return PlayerPrefKeys::GetSelectedCountry();
}
void CountrySelectionPanel::Store(int index) const {
    PlayerPrefKeys::SetSelectedCountry(index);
}

}  // namespace zorvik
