/*
 * Passes a finger press to the game manager, or ignores it without one.
 */
#include "game/ui/tap_to_start.h"

#include "game/core/game_manager.h"

namespace zorvik {

void TapToStart::OnPointerDown(PointerEventData&) {
    if (GameManager* manager = GameManager::Instance) manager->CheckConnectionAndStartGameplay();
}

}  // namespace zorvik
