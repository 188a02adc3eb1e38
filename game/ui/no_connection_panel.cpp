/*
 * Connects the retry button to RetryConnection and passes each press on to the game manager, doing
 * nothing when no manager instance exists.
 */
#include "game/ui/no_connection_panel.h"

#include "game/core/game_manager.h"
#include "game/ui/extension_method.h"

namespace zorvik {

void NoConnectionPanel::Awake() {
    if (!retryConnectionButton) return;
    retryConnectionButton->onClick.Subscribe(this, &NoConnectionPanel::RetryConnection);
    ExtensionMethod::PlayButtonClickSound(*retryConnectionButton);
}

void NoConnectionPanel::RetryConnection() {
    if (GameManager* manager = GameManager::Instance) manager->CheckConnectionAndStartGameplay();
}

}  // namespace zorvik
