#pragma once
// Knows which top-level state the game is in and announces every change; the changes named in
// `fadeTransitionList` go through the fade screen. It is also the game's entry point: the
// gameplay controller and the settings are reached through its one instance.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/event_manager.h"
#include "game/core/game_settings.h"
#include "game/core/game_state.h"

namespace zorvik {

class GameplayController;

class GameManager : public Component {
public:
    // The one instance, set when it is created (and cleared when it goes).
    static inline GameManager* Instance = nullptr;

    Ref<GameplayController> gameplayController;
    // The state changes shown through the fade screen; the UI manager reads the same list.
    std::vector<GameStateTransition> fadeTransitionList;
    // The feature switches of the build.
    GameSettings gameSettings;
    // Whether the HUD's hand cursor follows the finger.
    bool handActive = false;

    GameState CurrentGameState() const { return _currentGameState; }

    // The vibration and sound switches, kept in the preference store; on until switched off.
    // Setting one writes the store only when the value changes.
    static bool IsVibrationEnabled();
    static void SetIsVibrationEnabled(bool enabled);
    static bool IsAudioEnabled();
    static void SetIsAudioEnabled(bool enabled);
    // A symbol a colour on every block, for players who tell colours apart badly; off until
    // switched on.
    static bool IsColorSymbolsEnabled();
    static void SetIsColorSymbolsEnabled(bool enabled);

    // The one way to change state. A change to the current state does nothing at all.
    void ChangeCurrentGameState(GameState newGameState, Action onCompleteCallBack);
    bool CheckIsFade(GameState oldGameState, GameState newGameState) const;

    void ShowLoading();
    // Enters the menu and prepares, behind it, the level the next game will play.
    void OpenMenu();
    void ReturnMenu();
    // Starts an attempt; does nothing while one is being played.
    void CheckConnectionAndStartGameplay();
    void StartGameplay();
    void RetryGameplay();
    void OnGameplayFinished(bool success);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void EnterMenu();

    GameState _currentGameState = GameState::None;
};

}  // namespace zorvik
