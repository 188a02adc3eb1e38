#pragma once
// The authored pictures and names of the simulated opponents: flags, two sets of avatars (the
// rarer set for 3 in 11 opponents), the rank badges of the top ranks and the opponent names, which
// are shown exactly as written. The profile editor offers the flags and the common avatars as the
// player's choices. Pictures may be null when the icon atlas lacks them; rows then show plain
// colour.

#include <string>
#include <vector>

#include "engine/ui/sprite.h"

namespace zorvik {

struct LeaderboardData {
    std::vector<const Sprite*> countryFlags;
    std::vector<const Sprite*> playerIcons;
    std::vector<const Sprite*> playerFakeIcons;
    // A row of rank r <= the number of badges shows rankIcons[r - 1] instead of the number.
    std::vector<const Sprite*> rankIcons;
    std::vector<std::string> names;
};

}  // namespace zorvik
