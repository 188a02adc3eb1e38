/*
 * Writes the finished run's figures onto the card, then shows it with a pop from 0.3 to full size
 * and a sound.
 */
#include "game/bonus/bonus_run_result_panel.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "game/feedback/audio_controller.h"

namespace zorvik {

void BonusRunResultPanel::ShowResult(int coins, int reward) {
    if (coinsText) coinsText->text = "x " + std::to_string(coins);
    if (rewardText) rewardText->text = "+" + std::to_string(reward);
    gameObject.SetActive(true);
    ShowPanel();
}

void BonusRunResultPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    // BonusRun::Collect switches the button off, so each showing must switch it on again or a
    // second run could not be collected.
    if (collectButton) collectButton->interactable = true;
    if (RectTransform* rect = card.Get()) {
        rect->transform.SetLocalScale({0.3f, 0.3f, 0.3f});
        tween::Scale(rect->transform, 1.0f, 0.4f).SetEase(Ease::OutBack);
    }
    if (AudioController* audio = AudioController::Instance())
        audio->RequestAudio(AudioType::Success);
}

}  // namespace zorvik
