/*
 * Passes each call straight on to the event it belongs to, with no state and no filtering, so a
 * signal reported twice is raised twice. Guarding against repeats is up to the producers.
 */
#include "game/core/event_manager.h"

#include <utility>

namespace zorvik {

void EventManager::OnGameplayFinished(bool isSuccessful) {
    GameplayFinished.Raise(isSuccessful);
}
void EventManager::OnGameplayStarted() {
    GameplayStarted.Raise();
}
void EventManager::OnGameStateChanged(GameState oldGameState, GameState newGameState) {
    GameStateChanged.Raise(oldGameState, newGameState);
}
// The callback is handed to the listeners and not run here, so without a listener it would never
// run; GameManager checks for that case before calling.
void EventManager::OnGameStateFaded(GameState newGameState, Action onFinishedCallback) {
    GameStateFaded.Raise(newGameState, std::move(onFinishedCallback));
}
void EventManager::OnFreeSpinReadyWhen(Vec3 freeSpinTime) {
    FreeSpinReadyWhen.Raise(freeSpinTime);
}
void EventManager::OnLoginRewardWhen(Vec3 freeSpinTime) {
    LoginRewardWhen.Raise(freeSpinTime);
}
void EventManager::OnLastBlockRemoved() {
    LastBlockRemoved.Raise();
}
void EventManager::OnStageIndexChanged(int stageIndex, int stagesCount) {
    StageIndexChanged.Raise(stageIndex, stagesCount);
}
void EventManager::OnShipPlaced() {
    ShipPlaced.Raise();
}
void EventManager::OnUndoPowerUsed() {
    UndoPowerUsed.Raise();
}
void EventManager::OnShufflePowerUsed() {
    ShufflePowerUsed.Raise();
}
// Passed by reference, so listeners get the block itself and not a copy.
void EventManager::OnGameBlockRemoved(GameBlock& gameBlock) {
    GameBlockRemoved.Raise(gameBlock);
}

}  // namespace zorvik
