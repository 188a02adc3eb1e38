/*
 * Handles the two ways out of a lost level and fits them to the kind of level. IsOneOffLost is
 * asked again at each decision rather than stored, so the button's words and the effect of a tap
 * follow the current state. For a campaign level both buttons end in the menu, with PassSuccess
 * skipping the level first; for a level played once, Retry tries to replay it in place and
 * PassLevel just leaves.
 */
#include "game/ui/finish_fail_panel.h"

#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_controller.h"
#include "game/feedback/audio_controller.h"
#include "game/puzzle/grid_level_controller.h"
#include "game/ui/extension_method.h"
#include "game/ui/localized_text.h"

namespace zorvik {

void FinishFailPanel::Awake() {
    if (retryButton) retryButton->onClick.Subscribe(this, &FinishFailPanel::Retry);
    if (passButton) passButton->onClick.Subscribe(this, &FinishFailPanel::PassLevel);
    if (passButton) ExtensionMethod::PlayButtonClickSound(*passButton);
    if (retryButton) ExtensionMethod::PlayButtonClickSound(*retryButton);
    // A first state; ShowPassFor decides again on each show, where a level played once overrides
    // the setting.
    if (passButton) passButton->gameObject.SetActive(skipButtonActive);
}

void FinishFailPanel::OnShowPanel() {
    ShowPassFor(IsOneOffLost());
    UIPanel::OnShowPanel();
    _passing = false;
    if (AudioController* audio = AudioController::Instance()) audio->RequestAudio(AudioType::Fail);
}

// With the manager, the gameplay controller or the level controller absent, the answer is false
// and the level is treated as a campaign one.
bool FinishFailPanel::IsOneOffLost() {
    const GameManager* manager = GameManager::Instance;
    const GameplayController* gameplay = manager ? manager->gameplayController.Get() : nullptr;
    const GridLevelController* levels = gameplay ? gameplay->levelController.Get() : nullptr;
    return levels && levels->IsPlayingOneOff();
}

void FinishFailPanel::ShowPassFor(bool oneOff) {
    Button* pass = passButton.Get();
    if (!pass) return;
    // Without a way out here, a daily puzzle too hard for the player would hold them in it.
    pass->gameObject.SetActive(oneOff || skipButtonActive);
    if (LocalizedText* label = pass->GetComponentInChildren<LocalizedText>(true)) {
        label->phrase = oneOff ? leaveLabel : passLabel;
        label->Refresh();
    }
}

void FinishFailPanel::Retry() {
    GameManager* manager = GameManager::Instance;
    if (!manager || manager->CurrentGameState() != GameState::FinishFail) return;
    GameplayController* gameplay = manager->gameplayController.Get();
    // The order of the tests matters: ReplayOneOff is reached just for a level played once, and if
    // it returns false the tap falls through to the menu.
    if (IsOneOffLost() && gameplay && gameplay->ReplayOneOff()) {
        manager->CheckConnectionAndStartGameplay();
        return;
    }
    ReturnMenu();
}

void FinishFailPanel::PassLevel() {
    // Leaving a level played once: the menu brings the saved level back as it was.
    if (IsOneOffLost()) {
        ReturnMenu();
        return;
    }
    PassSuccess();
}

void FinishFailPanel::PassSuccess() {
    if (_passing) return;
    _passing = true;
    GameManager* manager = GameManager::Instance;
    if (GameplayController* gameplay = manager ? manager->gameplayController.Get() : nullptr)
        gameplay->SkipLevel();
    // Twice the current frame's length, about 0.033 s at 60 frames a second. Unscaled, so a slowed
    // or stopped game clock does not hold the menu back.
    tween::DelayedCall(
        2 * Time::DeltaTime(), [this] { ReturnMenu(); }, /*unscaled=*/true)
        .SetTarget(*this);
}

void FinishFailPanel::ReturnMenu() {
    if (GameManager* manager = GameManager::Instance) manager->ReturnMenu();
}

}  // namespace zorvik
