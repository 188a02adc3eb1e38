#pragma once
// The first screen: it stays up for a moment and then asks for the loading screen.

#include "game/ui/ui_panel.h"

namespace zorvik {

class IntroPanel : public UIPanel {
public:
    // Seconds of game time the intro stays before the loading screen is asked for.
    float startWaitTime = 1.0f;

    void OnShowPanel() override;
};

}  // namespace zorvik
