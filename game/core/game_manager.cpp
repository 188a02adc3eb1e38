/*
 * Takes every change of the game's state through ChangeCurrentGameState, which announces it at
 * once or hands it to the fade screen and announces it when the view is covered. The loading,
 * menu, gameplay and finish methods all end there with their target state. Start subscribes to the
 * end of an attempt and then enters Intro. The settings accessors stand apart from this and read
 * the preference store on each call.
 */
#include "game/core/game_manager.h"

#include <algorithm>
#include <memory>

#include "engine/core/time.h"
#include "engine/store/player_prefs.h"
#include "game/core/gameplay_controller.h"
#include "game/core/player_pref_keys.h"

namespace zorvik {

void GameManager::Awake() {
    Instance = this;
    Time::SetTargetFrameRate(60);
    _currentGameState = GameState::None;
}

void GameManager::Start() {
    EventManager::GameplayFinished.Subscribe(this, &GameManager::OnGameplayFinished);
    ChangeCurrentGameState(GameState::Intro, nullptr);
}

void GameManager::OnDestroy() {
    EventManager::GameplayFinished.Unsubscribe(this, &GameManager::OnGameplayFinished);
    // Another manager may have taken over Instance since, and its registration must stay.
    if (Instance == this) Instance = nullptr;
}

bool GameManager::IsColorSymbolsEnabled() {
    return PlayerPrefs::GetInt(PlayerPrefKeys::IsColorSymbolsEnabled, 0) == 1;
}

void GameManager::SetIsColorSymbolsEnabled(bool enabled) {
    if (enabled != IsColorSymbolsEnabled())
        PlayerPrefs::SetInt(PlayerPrefKeys::IsColorSymbolsEnabled, enabled ? 1 : 0);
}

bool GameManager::IsVibrationEnabled() {
    // A missing key reads as 1, so vibration starts switched on; a stored value other than 1 reads
    // as off.
    return PlayerPrefs::GetInt(PlayerPrefKeys::IsVibrationEnabled, 1) == 1;
}

void GameManager::SetIsVibrationEnabled(bool enabled) {
    if (enabled != IsVibrationEnabled())
        PlayerPrefs::SetInt(PlayerPrefKeys::IsVibrationEnabled, enabled ? 1 : 0);
}

bool GameManager::IsAudioEnabled() {
    return PlayerPrefKeys::GetIsAudioEnabled();
}

void GameManager::SetIsAudioEnabled(bool enabled) {
    if (enabled != IsAudioEnabled()) PlayerPrefKeys::SetIsAudioEnabled(enabled);
}

// Matches the ordered pair exactly: a listed change from Menu to Gameplay does not cover the way
// back from Gameplay to Menu.
bool GameManager::CheckIsFade(GameState oldGameState, GameState newGameState) const {
    return std::find(fadeTransitionList.begin(), fadeTransitionList.end(),
                     GameStateTransition{oldGameState, newGameState}) != fadeTransitionList.end();
}

// The new state is stored before it is announced, so during a fade CurrentGameState already gives
// the new state while listeners have not heard of it. The callback runs after the listeners; for a
// change to the current state it does not run at all.
void GameManager::ChangeCurrentGameState(GameState newGameState, Action onCompleteCallBack) {
    const GameState old = _currentGameState;
    if (newGameState == old) return;
    _currentGameState = newGameState;
    if (!CheckIsFade(old, newGameState)) {
        EventManager::OnGameStateChanged(old, newGameState);
        if (onCompleteCallBack) onCompleteCallBack();
        return;
    }
    // Announced once the fade screen covers the view, with the state current at that moment.
    const Ref<GameManager> self = this;
    // Shared, because each copy of the callback would otherwise carry a flag of its own and the
    // guard would not hold across copies.
    auto called = std::make_shared<bool>(false);
    Action covered = [self, old, called, done = std::move(onCompleteCallBack)] {
        if (*called) return;  // a listener calling back twice must not announce twice
        *called = true;
        GameManager* manager = self.Get();
        if (!manager) return;
        // If a change from Menu to Gameplay is fading and the state moves on to FinishFail before
        // the view is covered, listeners get Menu and FinishFail here.
        EventManager::OnGameStateChanged(old, manager->_currentGameState);
        if (done) done();
    };
    // Without a fade screen to cover the view the change would never be announced.
    if (EventManager::GameStateFaded.IsEmpty()) {
        covered();
        return;
    }
    EventManager::OnGameStateFaded(newGameState, covered);
}

void GameManager::ShowLoading() {
    ChangeCurrentGameState(GameState::Loading, nullptr);
}

void GameManager::EnterMenu() {
    const Ref<GameManager> self = this;
    // Preparing the level in the callback keeps it until the menu has been announced, behind the
    // fade screen if there is one. When the menu is already the current state, no level is
    // prepared.
    ChangeCurrentGameState(GameState::Menu, [self] {
        if (GameManager* manager = self.Get(); manager && manager->gameplayController)
            manager->gameplayController->NextLevel();
    });
}

void GameManager::OpenMenu() {
    EnterMenu();
}

void GameManager::ReturnMenu() {
    EnterMenu();
}

void GameManager::CheckConnectionAndStartGameplay() {
    // A second press while playing (a double tap on Play) must not report a second start.
    if (_currentGameState == GameState::Gameplay) return;
    // The attempt starts before the state changes, so listeners to the state change already find
    // it active.
    if (GameplayController* gameplay = gameplayController.Get()) gameplay->StartGameplay();
    ChangeCurrentGameState(GameState::Gameplay, nullptr);
}

void GameManager::StartGameplay() {
    CheckConnectionAndStartGameplay();
}

void GameManager::RetryGameplay() {
    if (GameplayController* gameplay = gameplayController.Get()) gameplay->RetryGameplay();
    EnterMenu();
}

void GameManager::OnGameplayFinished(bool success) {
    ChangeCurrentGameState(success ? GameState::FinishSuccess : GameState::FinishFail, nullptr);
}

}  // namespace zorvik
