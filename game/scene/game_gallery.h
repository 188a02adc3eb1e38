#pragma once
// The game's own widgets in the widget gallery (`zorvik --ui-gallery`), below the engine's: the
// timing gauge, live, and leaderboard rows with their badges, avatars, flags and names.

#include "engine/core/transform.h"

namespace zorvik {

void AddGameGallery(Transform& content);

}  // namespace zorvik
