#pragma once
// The loading screen: a progress bar with a percentage that runs over two timed halves with a
// short hold between them, a tip drawn afresh for each half, and then the menu.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/ui/ui_panel.h"

namespace zorvik {

class LoadingPanel : public UIPanel {
public:
    Ref<Slider> slider;
    Ref<Text> loadingText;
    Ref<Text> loadingInfo;
    // Tips, one drawn at random for each half of the loading.
    std::vector<std::string> loadingInfos;
    // Seconds of each half.
    float startWaitTime = 10.0f;

    void OnShowPanel() override;
    void OnHidePanel(bool faded) override;

    // The percentage text for a progress of 0..1: whole percent, cut off rather than rounded.
    static std::string ProgressText(float progress);

private:
    Routine WaitForRemote();
    // Advances the bar by one frame of the given half (0 or 1).
    void Step(float& t, int half);
    void ShowRandomTip();
};

}  // namespace zorvik
