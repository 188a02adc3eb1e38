#pragma once
// Keeps the dock tray out of the menu: the menu's view of the waiting ship must not show it (a
// landscape window sees far enough to the side to catch it). The tray leaves when the menu opens
// and pops back in when play starts, while the camera swings round to it. Only the tray's picture
// comes and goes; the dock and its slots never move, so blocks always land where the tray ends up.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/core/game_state.h"

namespace zorvik {

class DockTrayReveal : public Component {
public:
    // The tray's picture: shown, hidden and scaled.
    Ref<Transform> tray;
    float popDuration = 0.45f;

    bool IsShown() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnGameStateChanged(GameState oldState, GameState newState);
    void OnGameplayStarted();
};

}  // namespace zorvik
