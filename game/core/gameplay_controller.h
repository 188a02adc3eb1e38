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

class GameplayController : public Component {
public:
    // Play is running: taps on blocks are accepted only then.
    bool IsActive = false;
    Ref<GridLevelController> levelController;
    Ref<CameraController> cameraController;
    // The gold counter of the currency bar; the reward multiplier pays into it directly.
    Ref<CurrencyController> mainCurrency;
    // Called by SkipLevel when set.
    std::function<void()> OnLevelSkipped;

    void StartGameplay();
    // Ends the attempt: only the first finish of an attempt counts. After `delay` seconds
    // `onFinished` runs and GameplayFinished(success) is raised.
    void FinishGameplay(bool success, float delay, Action onFinished);
    void NextLevel();
    void RestartLevel();
    void RetryGameplay();
    void PauseGameplay();
    void ResumeGameplay();
    void SkipLevel();
    void PrevLevel();
    void GotoLevel(int level);

protected:
    // Lists the level cheats in the developer console for as long as the controller lives.
    void Awake() override;

private:
    void RegisterCheats();
};

}  // namespace zorvik
