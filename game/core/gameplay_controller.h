#pragma once
// Runs one level attempt: the flag that lets taps through, the start and the end of an attempt,
// the saved level moving on after a win, and preparing the next level behind the menu.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/event_manager.h"

namespace zorvik {

class CameraController;
class CurrencyController;
class GridLevelController;
class PlayerRankSystem;

class GameplayController : public Component {
public:
    // Play is running: taps on blocks are accepted only then.
    bool IsActive = false;
    Ref<GridLevelController> levelController;
    Ref<CameraController> cameraController;
    // The leaderboard's rank logic; its runs start here.
    Ref<PlayerRankSystem> playerRankSystem;
    // The gold counter of the currency bar; the reward multiplier pays into it directly.
    Ref<CurrencyController> mainCurrency;
    // Called by SkipLevel when set.
    std::function<void()> OnLevelSkipped;
    // Called in the frame a level is won, right after the saved level moves on, so that the
    // level's reward reaches the store in the same frame as the level number.
    std::function<void()> OnLevelWon;

    void StartGameplay();
    // Ends the attempt: only the first finish of an attempt counts. After `delay` seconds
    // `onFinished` runs and GameplayFinished(success) is raised.
    void FinishGameplay(bool success, float delay, Action onFinished);
    void NextLevel();
    void RestartLevel();
    // Brings a lost level played once (the daily puzzle) back for another attempt; false when
    // none is on.
    bool ReplayOneOff();
    void RetryGameplay();
    void PauseGameplay();
    void ResumeGameplay();
    void SkipLevel();
    // Steps back one level and shows the success screen; play stops.
    void PrevLevel();
    // Goes to level `level` + 1: the level is stored, then won (or, with no attempt running,
    // moved on from at once).
    void GotoLevel(int level);
    // Wakes the leaderboard and plays a run of it; `onFinishcallback` runs when the run closes.
    void ShowLeaderboard(Action onFinishcallback);

protected:
    // Lists the level cheats in the developer console for as long as the controller lives.
    void Awake() override;

private:
    void RegisterCheats();
    // Wins the attempt being played, or moves the level on when none is running.
    void WinOrMoveOn();
    // Rebuilds the level behind the menu when the menu is up; elsewhere the menu does it later.
    void PrepareBehindMenu();
};

}  // namespace zorvik
