#include "game/ui/menu_panel.h"

namespace zorvik {

void MenuPanel::Awake() {
    if (settingsButton) settingsButton->onClick.Subscribe(this, &MenuPanel::ShowSettingsPanel);
}

void MenuPanel::ShowSettingsPanel() {
    UIPanel* settings = settingsPanel.Get();
    if (!settings) return;
    if (settings->IsShown()) {
        settings->HidePanel(true);
    } else {
        settings->ShowPanel();
    }
}

}  // namespace zorvik
