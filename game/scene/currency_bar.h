#pragma once
// The currency bar: the gold counter at the top of the screen and the gem counter at the top right
// (seen once the player has gems), each with the pool of icons that fly into it. The UI manager
// shows it in the menu, during play and on the success screen.

#include "engine/core/scene.h"
#include "game/economy/currency_manager.h"
#include "game/economy/currency_panel.h"

namespace zorvik {

// Gives each currency of `manager` its flying icon template, by the name its data asks for.
void BindCurrencyIcons(CurrencyManager& manager);

// Builds the bar under `canvasRoot` (a canvas filling the screen).
CurrencyPanel& BuildCurrencyBar(Scene& scene, Transform& canvasRoot);

}  // namespace zorvik
