/*
 * Hides the dock tray when the game enters the menu and pops it up when gameplay starts; the
 * handlers subscribed in Awake are removed in OnDestroy, so no event calls a destroyed component.
 */
#include "game/scene/models/dock_tray_reveal.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "game/core/event_manager.h"

namespace zorvik {

bool DockTrayReveal::IsShown() const {
    return tray && tray->gameObject.IsActiveSelf();
}

void DockTrayReveal::Awake() {
    EventManager::GameStateChanged.Subscribe(this, &DockTrayReveal::OnGameStateChanged);
    EventManager::GameplayStarted.Subscribe(this, &DockTrayReveal::OnGameplayStarted);
}

void DockTrayReveal::OnDestroy() {
    EventManager::GameStateChanged.Unsubscribe(this, &DockTrayReveal::OnGameStateChanged);
    EventManager::GameplayStarted.Unsubscribe(this, &DockTrayReveal::OnGameplayStarted);
}

void DockTrayReveal::OnGameStateChanged(GameState, GameState newState) {
    if (newState != GameState::Menu || !tray) return;
    // Stops a pop still running, so it does not go on scaling the hidden tray.
    tween::Kill(tray->gameObject);
    tray->gameObject.SetActive(false);
}

void DockTrayReveal::OnGameplayStarted() {
    // A tray already up keeps its size instead of popping again.
    if (!tray || IsShown()) return;
    tray->gameObject.SetActive(true);
    tray->SetLocalScale({0, 0, 0});
    tween::Scale(*tray, 1.0f, popDuration).SetEase(Ease::OutBack);
}

}  // namespace zorvik
