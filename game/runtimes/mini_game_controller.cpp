/*
 * Creates a mini game from a template and relays its three events through the host's own, so
 * listeners can subscribe to the host once and hear every mini game it makes.
 */
#include "game/runtimes/mini_game_controller.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace zorvik {

MiniGame* MiniGameController::CreateMiniGame(int index) {
    if (index < 0 || index >= int(miniGames.size()) || !miniGames[std::size_t(index)]) {
        Log::Error("No mini game ", index, " to create (the host has ", miniGames.size(), ")");
        return nullptr;
    }
    MiniGame& clone = miniGames[std::size_t(index)].Instantiate(gameObject.scene, &transform);
    clone.OnMiniGameStarted.Subscribe(this, &MiniGameController::MiniGameStarted);
    clone.OnMiniGameCompleted.Subscribe(this, &MiniGameController::MiniGameCompleted);
    clone.OnMiniGameFailed.Subscribe(this, &MiniGameController::MiniGameFailed);
    // The relays are connected first, so a mini game started by a listener of this event is
    // already heard. ActiveMiniGame() changes after the event, so listeners should use the
    // argument.
    OnMiniGameCreated.Raise(clone);
    _activeMiniGame = &clone;
    return &clone;
}

void MiniGameController::DestroyMiniGame() {
    if (MiniGame* active = _activeMiniGame.Get()) Destroy(active->gameObject);
    _activeMiniGame = nullptr;
}

}  // namespace zorvik
