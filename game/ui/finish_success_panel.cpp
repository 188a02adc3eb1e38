/*
 * Pays the gold for a won level and presents the win. The payment hangs on the gameplay
 * controller's OnLevelWon, wired by PayOnEveryWinOf, while OnShowPanel merely plays the confetti,
 * the pop-in, the sound and the flying coins. The rewardPanelActive flag picks the ending, either
 * the multiplier or the continue button, and must be set before Awake, which arranges the pop-in
 * list by it. The pass and continue buttons both lead to ReturnMenu.
 */
#include "game/ui/finish_success_panel.h"

#include "engine/tween/tween.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_controller.h"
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
        // The callback runs after the pop-in, so it keeps a handle of its own and tests it then.
        const Ref<RewardMultiplier> multiplier = rewardMultiplier;
        if (panelAnimator)
            panelAnimator->AnimatePanelOpen([multiplier] {
                if (multiplier) multiplier->AnimateOpen();
            });
    } else {
        if (rewardMultiplier) rewardMultiplier->gameObject.SetActive(false);
        if (panelAnimator) panelAnimator->AnimatePanelOpen(nullptr);
    }
    // Paid with the win already: the coins only show it arrive.
    tween::DelayedCall(kRewardDelay, [] {
        CurrencyManager::OnCurrencyFlown(CurrencySaveController::CurrencyType::Gold,
                                         kRewardViewportPoint, kRewardCoins, kRewardGold);
    }).SetTarget(*this);
    if (AudioController* audio = AudioController::Instance())
        audio->RequestAudio(AudioType::Success);
}

// The multiplier's base reward counts when the widget is both switched on and present; otherwise
// the sum is kRewardGold alone.
int FinishSuccessPanel::LevelRewardGold() const {
    return kRewardGold +
           (rewardPanelActive && rewardMultiplier ? RewardMultiplier::kBaseReward : 0);
}

CurrencyController* FinishSuccessPanel::MainGold() {
    const GameManager* manager = GameManager::Instance;
    GameplayController* gameplay = manager ? manager->gameplayController.Get() : nullptr;
    return gameplay ? gameplay->mainCurrency.Get() : nullptr;
}

void FinishSuccessPanel::PayLevelReward() {
    const int gold = LevelRewardGold();
    // Gold added through the counter is shown later, and OnHidePanel calls ShowAllHeldBack on that
    // same counter so the total catches up when the screen closes. Without a counter the earning
    // goes out through CurrencyManager instead.
    if (CurrencyController* counter = MainGold()) {
        counter->AddCurrencyShownLater(gold);
        return;
    }
    CurrencyManager::OnCurrencyEarned(CurrencySaveController::CurrencyType::Gold, gold);
}

void FinishSuccessPanel::PayOnEveryWinOf(GameplayController& gameplay) {
    // Assigned rather than added, so it takes the place of an earlier handler and a win is not
    // paid twice. The handle is tested at the win, in case the screen is gone by then.
    gameplay.OnLevelWon = [screen = Ref<FinishSuccessPanel>(this)] {
        if (screen) screen->PayLevelReward();
    };
}

void FinishSuccessPanel::OnHidePanel(bool faded) {
    UIPanel::OnHidePanel(faded);
    if (CurrencyController* counter = MainGold()) counter->ShowAllHeldBack();
}

void FinishSuccessPanel::ReturnMenu() {
    if (GameManager* manager = GameManager::Instance) manager->ReturnMenu();
}

}  // namespace zorvik
