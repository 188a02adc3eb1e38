#pragma once
// The menu's small bar with the settings button, which opens the settings and closes them again.

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/ui/ui_panel.h"

namespace zorvik {

class MenuPanel : public UIPanel {
public:
    Ref<Button> settingsButton;
    Ref<UIPanel> settingsPanel;

    void ShowSettingsPanel();

protected:
    void Awake() override;
};

}  // namespace zorvik
