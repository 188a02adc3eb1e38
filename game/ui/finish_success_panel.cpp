#include "game/ui/finish_success_panel.h"

#include "engine/tween/tween.h"
#include "game/core/game_manager.h"
#include "game/economy/currency_manager.h"
#include "game/feedback/audio_controller.h"
#include "game/ui/extension_method.h"

namespace zorvik {

void FinishSuccessPanel::Awake() {
    if (passButton) passButton->onClick.Subscribe(&FinishSuccessPanel::ReturnMenu);
    if (continueButton) continueButton->onClick.Subscribe(&FinishSuccessPanel::ReturnMenu);
    if (passButton) ExtensionMethod::PlayButtonClickSound(*passButton);
    if (continueButton) ExtensionMethod::PlayButtonClickSound(*continueButton);
    // Without the multiplier the continue button takes the last place of the pop-in. An animator
    // that picks its own elements replaces the whole list at its first pop-in instead.
    if (!rewardPanelActive && panelAnimator && continueButton &&
        !panelAnimator->autoSelectAnimatedObjects && !panelAnimator->animatedTransforms.empty())
        panelAnimator->animatedTransforms.back() = &continueButton->transform;
}

void FinishSuccessPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    if (confettiLeft) confettiLeft->Play();
    if (confettiRight) confettiRight->Play();
    if (continueButton) continueButton->gameObject.SetActive(!rewardPanelActive);
    if (rewardPanelActive) {
        if (rewardMultiplier) rewardMultiplier->FillData();
        const Ref<RewardMultiplier> multiplier = rewardMultiplier;
        if (panelAnimator)
            panelAnimator->AnimatePanelOpen([multiplier] {
                if (multiplier) multiplier->AnimateOpen();
            });
    } else {
        if (rewardMultiplier) rewardMultiplier->gameObject.SetActive(false);
        if (panelAnimator) panelAnimator->AnimatePanelOpen(nullptr);
    }
    // The gold is the level's own, whatever happens on the screen: hiding it early still pays.
    tween::DelayedCall(kRewardDelay, [] {
        CurrencyManager::OnCurrencyEarned(CurrencySaveController::CurrencyType::Gold,
                                          kRewardViewportPoint, kRewardCoins, kRewardGold);
    }).SetTarget(*this);
    if (AudioController* audio = AudioController::Instance())
        audio->RequestAudio(AudioType::Success);
}

void FinishSuccessPanel::OnHidePanel(bool faded) {
    UIPanel::OnHidePanel(faded);
}

void FinishSuccessPanel::ReturnMenu() {
    if (GameManager* manager = GameManager::Instance) manager->ReturnMenu();
}

}  // namespace zorvik
