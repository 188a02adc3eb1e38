#include "game/ui/loading_panel.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/services/localization.h"
#include "game/core/game_manager.h"

namespace zorvik {

std::string LoadingPanel::ProgressText(float progress) {
    return std::to_string(int(progress * 100.0f)) + "%";
}

void LoadingPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    StartRoutine(*this, WaitForRemote());
    gameObject.SetActive(true);
}

void LoadingPanel::OnHidePanel(bool faded) {
    // Deactivating the object also stops a loading still under way: it will not open the menu.
    UIPanel::OnHidePanel(faded);
    gameObject.SetActive(false);
}

void LoadingPanel::ShowRandomTip() {
    if (loadingInfos.empty() || !loadingInfo) return;
    // A tip is a phrase: it shows in the player's language.
    const std::string& tip = loadingInfos[std::size_t(Random::Range(0, int(loadingInfos.size())))];
    loadingInfo->text = Localization::Translate(tip, tip);
}

void LoadingPanel::Step(float& t, int half) {
    t += Time::DeltaTime();
    const float T = startWaitTime;
    float p = T > 0 ? t * 0.5f / T : 1.0f;
    if (half == 1) p = std::clamp(p + 0.5f, 0.0f, 1.0f);
    if (slider) slider->SetValue(p);
    if (loadingText) loadingText->text = ProgressText(p);
}

Routine LoadingPanel::WaitForRemote() {
    for (int half = 0; half < 2; ++half) {
        if (half == 1) co_await routine::WaitSeconds(0.5f);
        float t = 0;
        ShowRandomTip();
        while (t < startWaitTime) {
            Step(t, half);
            // The bar moves once per frame: a wait begun before this frame's end resumes at that
            // same end, so wait once more to let a new frame's time pass.
            const long long frame = Time::FrameCount();
            do {
                co_await routine::EndOfFrame();
            } while (Time::FrameCount() == frame);
        }
    }
    if (GameManager* manager = GameManager::Instance) manager->OpenMenu();
}

}  // namespace zorvik
