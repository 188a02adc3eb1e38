/*
 * Gives each game state a readable name and lets a state be written straight to a stream.
 */
#include "game/core/game_state.h"

namespace zorvik {

const char* GameStateName(GameState state) {
    // There is no default case, so a compiler that checks enum switches can point out a state
    // added without a name.
    switch (state) {
        case GameState::None:
            return "None";
        case GameState::Loading:
            return "Loading";
        case GameState::Menu:
            return "Menu";
        case GameState::Gameplay:
            return "Gameplay";
        case GameState::FinishSuccess:
            return "FinishSuccess";
        case GameState::FinishFail:
            return "FinishFail";
        case GameState::NoConnection:
            return "NoConnection";
        case GameState::Intro:
            return "Intro";
    }
    // Reached only by a value outside the enumerators, such as 8 cast to GameState.
    return "Unknown";
}

std::ostream& operator<<(std::ostream& out, GameState state) {
    return out << GameStateName(state);
}

}  // namespace zorvik
