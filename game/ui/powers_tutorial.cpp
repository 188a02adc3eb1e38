/*
 * Pauses gameplay before the overlay is activated and resumes it before the overlay is hidden, so
 * a show needs a matching hide. Without a game manager or gameplay controller the overlay still
 * opens and closes, with nothing to pause.
 */
#include "game/ui/powers_tutorial.h"

#include "game/core/game_manager.h"
#include "game/core/gameplay_controller.h"
#include "game/ui/extension_method.h"

namespace zorvik {

namespace {

GameplayController* Gameplay() {
    return GameManager::Instance ? GameManager::Instance->gameplayController.Get() : nullptr;
}

}  // namespace

void PowersTutorial::Awake() {
    if (!button) return;
    button->onClick.Subscribe(this, &PowersTutorial::HideTutorial);
    ExtensionMethod::PlayButtonClickSound(*button);
}

void PowersTutorial::ShowTutorial() {
    if (GameplayController* gameplay = Gameplay()) gameplay->PauseGameplay();
    gameObject.SetActive(true);
}

void PowersTutorial::HideTutorial() {
    if (GameplayController* gameplay = Gameplay()) gameplay->ResumeGameplay();
    gameObject.SetActive(false);
}

}  // namespace zorvik
