#pragma once
// Plays a leaderboard run each time the player comes back to the menu from a won level, over the
// menu, so the climb shows what the win was worth. Lives on the leaderboard's own object: when the
// build switches the leaderboard off, it never wakes.

#include "engine/core/component.h"
#include "game/core/game_state.h"

namespace zorvik {

class WonLevelLeaderboard : public Component {
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnGameStateChanged(GameState oldGameState, GameState newGameState);
};

}  // namespace zorvik
