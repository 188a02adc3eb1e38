#pragma once
// The main menu screen behind which the next level waits. The tap-to-start hint comes up only
// after a pause, so a player who already knows what to do is not nagged.

#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/ui/ui_panel.h"

namespace zorvik {

class CasualMenuPanel : public UIPanel {
public:
    Ref<Text> tapToStartText;
    // Seconds of game time before the hint shows.
    static constexpr float kTapToStartDelay = 4.0f;

    void OnShowPanel() override;
};

}  // namespace zorvik
