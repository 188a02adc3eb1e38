/*
 * Starts a delayed tween call when shown; if no GameManager exists when it fires, nothing happens.
 */
#include "game/ui/intro_panel.h"

#include "engine/tween/tween.h"
#include "game/core/game_manager.h"

namespace zorvik {

void IntroPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    tween::DelayedCall(startWaitTime, [] {
        if (GameManager* manager = GameManager::Instance) manager->ShowLoading();
    }).SetTarget(*this);
}

}  // namespace zorvik
