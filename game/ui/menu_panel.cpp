/*
 * Wires the settings button to a toggle that goes by whether the settings panel is shown at the
 * moment of the press.
 */
#include "game/ui/menu_panel.h"

#include "game/ui/extension_method.h"

namespace zorvik {

void MenuPanel::Awake() {
    if (!settingsButton) return;
    settingsButton->onClick.Subscribe(this, &MenuPanel::ShowSettingsPanel);
    ExtensionMethod::PlayButtonClickSound(*settingsButton);
}

void MenuPanel::ShowSettingsPanel() {
    UIPanel* settings = settingsPanel.Get();
    // With no settings panel linked, a press does nothing here.
    if (!settings) return;
    if (settings->IsShown()) {
        settings->HidePanel(true);
    } else {
        settings->ShowPanel();
    }
}

}  // namespace zorvik
