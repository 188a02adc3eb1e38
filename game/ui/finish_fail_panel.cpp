#include "game/ui/finish_fail_panel.h"

#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_controller.h"
#include "game/feedback/audio_controller.h"
#include "game/ui/extension_method.h"

namespace zorvik {

void FinishFailPanel::Awake() {
    if (retryButton) retryButton->onClick.Subscribe(this, &FinishFailPanel::ReturnMenu);
    if (passButton) passButton->onClick.Subscribe(this, &FinishFailPanel::PassLevel);
    if (passButton) ExtensionMethod::PlayButtonClickSound(*passButton);
    if (retryButton) ExtensionMethod::PlayButtonClickSound(*retryButton);
    if (passButton) passButton->gameObject.SetActive(skipButtonActive);
}

void FinishFailPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    _passing = false;
    if (AudioController* audio = AudioController::Instance()) audio->RequestAudio(AudioType::Fail);
}

void FinishFailPanel::PassLevel() {
    PassSuccess();
}

void FinishFailPanel::PassSuccess() {
    if (_passing) return;
    _passing = true;
    GameManager* manager = GameManager::Instance;
    if (GameplayController* gameplay = manager ? manager->gameplayController.Get() : nullptr)
        gameplay->SkipLevel();
    tween::DelayedCall(
        2 * Time::DeltaTime(), [this] { ReturnMenu(); }, /*unscaled=*/true)
        .SetTarget(*this);
}

void FinishFailPanel::ReturnMenu() {
    if (GameManager* manager = GameManager::Instance) manager->ReturnMenu();
}

}  // namespace zorvik
