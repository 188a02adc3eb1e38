#pragma once
// The screen over a bonus run: the coins picked up, how far along the road the runner is, the
// count-down before it sets off, a hint that a drag steers, and a button to leave the run.

#include <functional>

#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/ui/ui_panel.h"

namespace zorvik {

class RoadRunnerGame;

class BonusRunPanel : public UIPanel {
public:
    Ref<Text> coinText;
    Ref<Slider> progressBar;
    Ref<Text> countdownText;
    Ref<GameObject> steerHint;
    Ref<Button> leaveButton;
    Ref<RoadRunnerGame> game;

    // Counts `seconds` down to "Go!", then calls `onGo`.
    void PlayCountdown(float seconds, std::function<void()> onGo);

    void OnShowPanel() override;
    void OnHidePanel(bool faded) override;

protected:
    void Update() override;

private:
    void ShowCount(int count);

    Sequence _countdown;
};

}  // namespace zorvik
