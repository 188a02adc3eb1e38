#include "game/ui/no_connection_panel.h"

#include "game/core/game_manager.h"

namespace zorvik {

void NoConnectionPanel::Awake() {
    if (retryConnectionButton)
        retryConnectionButton->onClick.Subscribe(this, &NoConnectionPanel::RetryConnection);
}

void NoConnectionPanel::RetryConnection() {
    if (GameManager* manager = GameManager::Instance) manager->CheckConnectionAndStartGameplay();
}

}  // namespace zorvik
