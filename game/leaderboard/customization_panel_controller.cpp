/*
 * Runs the tabs of the profile editor. A press on a tab button leads to OpenTab, which closes the
 * tab held in selectedPanel, records and opens the new one and updates the markers. selectedPanel
 * is the shared record of which tab is open, and the markers are derived from it.
 */
#include "game/leaderboard/customization_panel_controller.h"

#include <utility>

#include "game/ui/extension_method.h"

namespace zorvik {

void CustomizationPanelController::Awake() {
    if (applyButton) applyButton->onClick.Subscribe(this, &CustomizationPanelController::Apply);
    for (const Ref<Button>& button : {applyButton, nameButton, iconButton, flagButton})
        if (button) ExtensionMethod::PlayButtonClickSound(*button);
    if (nameButton) nameButton->onClick.Subscribe(this, &CustomizationPanelController::OpenName);
    if (iconButton) iconButton->onClick.Subscribe(this, &CustomizationPanelController::OpenIcon);
    if (flagButton) flagButton->onClick.Subscribe(this, &CustomizationPanelController::OpenFlag);
    // Lights the marker of the tab selected while building and puts out the others.
    MarkOpenTab();
    // The editor starts hidden, with its buttons already bound for when it is shown.
    gameObject.SetActive(false);
}

void CustomizationPanelController::OpenName() {
    if (nameSelectionPanel) OpenTab(*nameSelectionPanel);
}
void CustomizationPanelController::OpenIcon() {
    if (iconSelectionPanel) OpenTab(*iconSelectionPanel);
}
void CustomizationPanelController::OpenFlag() {
    if (flagSelectionPanel) OpenTab(*flagSelectionPanel);
}

void CustomizationPanelController::OpenTab(CustomizationPanelSubBase& tab) {
    // Pressing the button of the open tab closes it and opens it again.
    if (selectedPanel) selectedPanel->DeActivate();
    selectedPanel = &tab;
    if (&tab == nameSelectionPanel.Get()) nameSelectionPanel->OpenNameSelection();
    // The tabs share one area; the last sibling is drawn over the others.
    tab.transform.SetAsLastSibling();
    tab.Activate();
    MarkOpenTab();
}

void CustomizationPanelController::MarkOpenTab() {
    const CustomizationPanelSubBase* open = selectedPanel.Get();
    const std::pair<GameObject*, const CustomizationPanelSubBase*> marks[] = {
        {nameMarker, nameSelectionPanel.Get()},
        {iconMarker, iconSelectionPanel.Get()},
        {flagMarker, flagSelectionPanel.Get()}};
    // With no tab open every marker goes out; testing open first keeps a missing panel from
    // matching an empty selection.
    for (const auto& [marker, tab] : marks)
        if (marker) marker->SetActive(open && tab == open);
}

}  // namespace zorvik
