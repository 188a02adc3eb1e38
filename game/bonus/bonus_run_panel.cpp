/*
 * Shows a run's coins and progress and plays the countdown that releases the runner. Update reads
 * the game each frame, while the countdown is a tween sequence that ends by calling its owner
 * back.
 */
#include "game/bonus/bonus_run_panel.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/services/localization.h"
#include "game/bonus/road_runner_game.h"
#include "game/feedback/audio_controller.h"

namespace zorvik {

void BonusRunPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    if (countdownText) countdownText->gameObject.SetActive(false);
    if (steerHint) steerHint->SetActive(true);
    if (coinText) coinText->text = "0";
    if (progressBar) progressBar->SetValue(0);
}

void BonusRunPanel::OnHidePanel(bool faded) {
    // A hidden panel must not go on to call onGo and start a run.
    _countdown.Kill();
    UIPanel::OnHidePanel(faded);
}

void BonusRunPanel::ShowCount(int count) {
    Text* text = countdownText.Get();
    if (!text) return;
    text->gameObject.SetActive(true);
    text->text = count > 0 ? std::to_string(count) : Localization::Translate("Go!", "Go!");
    text->transform.SetLocalScale({1.6f, 1.6f, 1.6f});
    // Stops the previous number's scaling, which would otherwise work against the new one.
    tween::Kill(text->transform);
    tween::Scale(text->transform, 1.0f, 0.35f).SetEase(Ease::OutBack);
    if (AudioController* audio = AudioController::Instance())
        audio->RequestAudio(count > 0 ? AudioType::ButtonClick : AudioType::PanelOpen);
}

void BonusRunPanel::PlayCountdown(float seconds, std::function<void()> onGo) {
    _countdown.Kill();
    _countdown = tween::MakeSequence();
    // Rounded up, with the time shared evenly: 3 s gives three counts of 1 s, 2.5 s gives three of
    // about 0.83 s. Zero or less skips the numbers and goes straight to "Go!".
    const int counts = std::max(0, int(std::ceil(seconds)));
    for (int i = counts; i > 0; --i) {
        _countdown.AppendCallback([this, i] { ShowCount(i); });
        _countdown.AppendInterval(seconds / float(std::max(counts, 1)));
    }
    _countdown.AppendCallback([this, go = std::move(onGo)] {
        ShowCount(0);
        if (go) go();
    });
    // "Go!" stays for 0.7 s after the runner has been released, so it delays nothing.
    _countdown.AppendInterval(0.7f);
    _countdown.AppendCallback([this] {
        if (countdownText) countdownText->gameObject.SetActive(false);
    });
}

void BonusRunPanel::Update() {
    const RoadRunnerGame* run = game.Get();
    // With no game the last readings stay on screen.
    if (!run) return;
    if (coinText) coinText->text = std::to_string(run->Coins());
    if (progressBar) progressBar->SetValue(run->Progress());
    // The hint goes once the runner has gone a little way.
    if (steerHint && steerHint->IsActiveSelf() && run->Progress() > 0.12f)
        steerHint->SetActive(false);
}

}  // namespace zorvik
