/*
 * Starts and ends attempts at a level and moves the level on, back or to a chosen one.
 * StartGameplay sets IsActive; FinishGameplay clears it and, after a delay, raises the event that
 * the game manager turns into a finish state. Entering the menu then calls NextLevel, which resets
 * the camera and prepares the level. The console cheats use the same methods, with IsActive
 * deciding whether they end an attempt or only move the level.
 */
#include "game/core/gameplay_controller.h"

#include <algorithm>
#include <climits>

#include "engine/services/analytics.h"
#include "engine/services/developer_console.h"
#include "engine/tween/tween.h"
#include "game/core/game_manager.h"
#include "game/core/level_save_data.h"
#include "game/core/player_pref_keys.h"
#include "game/feedback/camera_controller.h"
#include "game/feedback/haptic_manager.h"
#include "game/leaderboard/player_rank_system.h"
#include "game/puzzle/grid_level_controller.h"

namespace zorvik {

void GameplayController::Awake() {
    RegisterCheats();
}

// The cheats work from every screen: with an attempt running they end it as the player would,
// otherwise they move the level at once and, in the menu, bring the new level in behind it.
void GameplayController::RegisterCheats() {
    using Console = DeveloperConsole;
    Console::Register(
        this, {"next-level", "Win the level being played", {}, [this](const Console::Values&) {
                   WinOrMoveOn();
                   return std::string();
               }});
    Console::Register(
        this, {"restart-level", "Lose the level being played", {}, [this](const Console::Values&) {
                   // Without an attempt there is nothing to lose, so the level is only prepared
                   // again, and that only in the menu.
                   if (IsActive)
                       FinishGameplay(false, 0.0f, nullptr);
                   else
                       PrepareBehindMenu();
                   return std::string();
               }});
    Console::Register(this,
                      {"previous-level", "Step back one level", {}, [this](const Console::Values&) {
                           PrevLevel();
                           return std::string();
                       }});
    // The win that follows moves the saved level on to the one asked for.
    Console::Register(this,
                      {"goto-level",
                       "Go to level n",
                       {{"level", Console::Type::Int,
                         [] { return std::optional<Console::Value>(LevelSaveData::GetLevel()); }}},
                       [this](const Console::Values& values) {
                           // Entering 5 passes 4, and the step that follows leads to 5. The lower
                           // bound keeps the subtraction in range: INT_MIN is raised to INT_MIN +
                           // 1 first, so the result is INT_MIN and does not overflow.
                           GotoLevel(std::max(values[0].Int(), INT_MIN + 1) - 1);
                           return std::string();
                       }});
    Console::Register(
        this,
        {"delete-preferences", "Delete every stored preference", {}, [](const Console::Values&) {
             PlayerPrefKeys::ResetGameData();
             return std::string("every preference deleted");
         }});
}

// The level moves on in both cases: a running attempt does it through WinLevel inside
// FinishGameplay, otherwise IncreaseLevel does it here.
void GameplayController::WinOrMoveOn() {
    if (IsActive) {
        FinishGameplay(true, 0.0f, nullptr);
        return;
    }
    if (GridLevelController* levels = levelController.Get()) levels->IncreaseLevel();
    PrepareBehindMenu();
}

// Outside the menu nothing is prepared here, because entering the menu prepares the level anyway.
void GameplayController::PrepareBehindMenu() {
    if (const GameManager* manager = GameManager::Instance;
        manager && manager->CurrentGameState() == GameState::Menu)
        NextLevel();
}

void GameplayController::StartGameplay() {
    // Set before the event, so its listeners already see the attempt as active.
    IsActive = true;
    EventManager::OnGameplayStarted();
    Analytics::GameStarted(LevelSaveData::GetLevel());
}

void GameplayController::FinishGameplay(bool success, float delay, Action onFinished) {
    if (!IsActive) return;
    // Cleared at once and not after the delay, so a second finish during the delay is ignored and
    // only the first result counts.
    IsActive = false;
    // Reported before WinLevel moves the saved level on, so a win on level 7 is recorded as 7 and
    // not 8.
    Analytics::GameFinished(success, 0, LevelSaveData::GetLevel());
    if (success) {
        if (GridLevelController* levels = levelController.Get()) levels->WinLevel();
        if (OnLevelWon) OnLevelWon();
    }
    // Runs after this function has returned, so the result and the callback are captured by value.
    // The caller's callback comes first, then the event that changes the game's state.
    tween::DelayedCall(delay, [success, done = std::move(onFinished)] {
        if (done) done();
        EventManager::OnGameplayFinished(success);
        HapticManager::Haptic(success ? HapticType::Success : HapticType::Failure);
    }).SetTarget(gameObject);
}

void GameplayController::NextLevel() {
    if (CameraController* cameras = cameraController.Get()) cameras->ActivateStartCamera();
    if (GridLevelController* levels = levelController.Get()) levels->PrepareNewLevel();
}

// The same steps as NextLevel; which level comes up is left to the level controller.
void GameplayController::RestartLevel() {
    NextLevel();
}

// Returns false, with the camera left alone, unless a one-off level is being played, so the caller
// can tell that nothing was replayed.
bool GameplayController::ReplayOneOff() {
    GridLevelController* levels = levelController.Get();
    if (!levels || !levels->IsPlayingOneOff()) return false;
    if (CameraController* cameras = cameraController.Get()) cameras->ActivateStartCamera();
    return levels->ReplayOneOff();
}

// Makes the attempt active again without raising GameplayStarted or reporting another start to the
// analytics.
void GameplayController::RetryGameplay() {
    IsActive = true;
    NextLevel();
}

// Uses the same flag as the end of an attempt, so FinishGameplay does nothing until ResumeGameplay
// sets it again.
void GameplayController::PauseGameplay() {
    IsActive = false;
}

void GameplayController::ResumeGameplay() {
    IsActive = true;
}

// Only moves the level on and tells OnLevelSkipped; the new level is not prepared here.
void GameplayController::SkipLevel() {
    if (GridLevelController* levels = levelController.Get()) levels->IncreaseLevel();
    if (OnLevelSkipped) OnLevelSkipped();
}

void GameplayController::PrevLevel() {
    // The success screen follows: blocks behind it and in the menu must not take taps.
    IsActive = false;
    if (GridLevelController* levels = levelController.Get()) levels->DecreaseLevel();
    // Raised directly, because FinishGameplay would count a win and move the level on again.
    EventManager::OnGameplayFinished(true);
    HapticManager::Haptic(HapticType::Success);
}

void GameplayController::GotoLevel(int level) {
    if (GridLevelController* levels = levelController.Get()) levels->GoToLevel(level);
    GameManager* manager = GameManager::Instance;
    // The manager's controller is preferred, since its IsActive decides between winning the
    // attempt and only moving the level; without one, this controller's own flag decides.
    GameplayController* gameplay =
        manager && manager->gameplayController ? manager->gameplayController.Get() : this;
    gameplay->WinOrMoveOn();
}

void GameplayController::ShowLeaderboard(Action onFinishcallback) {
    PlayerRankSystem* ranks = playerRankSystem.Get();
    if (!ranks) return;
    // The object is activated before the leaderboard starts on it. Without a rank system the
    // method has already returned, and the callback is not run.
    ranks->gameObject.SetActive(true);
    ranks->StartLeaderboard(std::move(onFinishcallback));
}

}  // namespace zorvik
