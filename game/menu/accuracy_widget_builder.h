#pragma once
// The timing gauge's object tree and the menu's daily bonus stop built around it.

#include "engine/core/scene.h"
#include "game/menu/accuracy_bonus.h"
#include "game/menu/accuracy_widget.h"

namespace zorvik {

// The gauge (dial, needle, shine and the "Well done!" pop) centred on `gaugeParent` (`parent` when
// null), and the widget on a holder under `parent`: the holder stays active, so the widget wakes
// with the scene, while the gauge shows only when the widget is in use.
AccuracyWidget& BuildAccuracyWidget(Transform& parent, Transform* gaugeParent = nullptr);

// The bonus button at the top of `column` (below what is already there, `top` units down) and its
// pop-up on `overlay`.
AccuracyBonus& BuildAccuracyBonus(Transform& column, float top, Transform& overlay);

}  // namespace zorvik
