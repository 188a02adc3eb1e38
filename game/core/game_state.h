#pragma once
// The top-level states of the game and a pair of them, as the fade list of the game manager names
// the changes that go through the fade screen.

#include <ostream>

namespace zorvik {

enum class GameState {
    None = 0,
    Loading = 1,
    Menu = 2,
    Gameplay = 3,
    FinishSuccess = 4,
    FinishFail = 5,
    NoConnection = 6,
    Intro = 7,
};

// One state change, from `oldState` to `newState`. The UI manager's panel transitions are these
// same pairs, so the game manager and the UI manager can share one list.
struct GameStateTransition {
    GameState oldState = GameState::None;
    GameState newState = GameState::None;
    friend bool operator==(const GameStateTransition&, const GameStateTransition&) = default;
};

const char* GameStateName(GameState state);
std::ostream& operator<<(std::ostream& out, GameState state);

}  // namespace zorvik
