/*
 * Listens for game state changes while it lives and asks the gameplay controller for a leaderboard
 * run on a single transition.
 */
#include "game/leaderboard/won_level_leaderboard.h"

#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_controller.h"

namespace zorvik {

void WonLevelLeaderboard::Awake() {
    EventManager::GameStateChanged.Subscribe(this, &WonLevelLeaderboard::OnGameStateChanged);
}

void WonLevelLeaderboard::OnDestroy() {
    // The event does not belong to this component and can outlive it, so the handler has to be
    // removed here.
    EventManager::GameStateChanged.Unsubscribe(this, &WonLevelLeaderboard::OnGameStateChanged);
}

void WonLevelLeaderboard::OnGameStateChanged(GameState oldGameState, GameState newGameState) {
    if (oldGameState != GameState::FinishSuccess || newGameState != GameState::Menu) return;
    GameManager* manager = GameManager::Instance;
    if (!manager || !manager->gameplayController) return;
    manager->gameplayController->ShowLeaderboard(nullptr);
}

}  // namespace zorvik
