#pragma once
// The level header of the play screen: "Level N" and the stage progress under it; and the level
// label of the menu. Both read the saved level on every state change.

#include "engine/core/scene.h"
#include "game/puzzle/level_text_setter.h"
#include "game/puzzle/stage_display.h"

namespace zorvik {

// At the top centre of `parent`: the level number and up to three stage frames joined by links.
StageDisplay& BuildLevelHeader(Scene& scene, Transform& parent);

// "Level N" at the top centre of `parent` (the menu), where the play screen shows it too.
LevelTextSetter& BuildLevelLabel(Scene& scene, Transform& parent);

}  // namespace zorvik
