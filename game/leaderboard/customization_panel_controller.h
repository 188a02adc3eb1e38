#pragma once
// The profile editor: three tabs (name, avatar, flag) behind three tab buttons, and an apply
// button that closes it. Choices are stored as they are made; there is nothing to cancel.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/leaderboard/country_selection_panel.h"
#include "game/leaderboard/icon_selection_panel.h"
#include "game/leaderboard/name_selection_panel.h"

namespace zorvik {

class CustomizationPanelController : public Component {
public:
    Ref<Button> nameButton;
    Ref<Button> iconButton;
    Ref<Button> flagButton;
    Ref<NameSelectionPanel> nameSelectionPanel;
    Ref<IconSelectionPanel> iconSelectionPanel;
    Ref<CountrySelectionPanel> flagSelectionPanel;
    Ref<Button> applyButton;
    // The open tab.
    Ref<CustomizationPanelSubBase> selectedPanel;
    // Shown under the button of the open tab, so the player sees which one it is.
    GameObject* nameMarker = nullptr;
    GameObject* iconMarker = nullptr;
    GameObject* flagMarker = nullptr;

    // After the tabs, which set the mirror rows when they are made.
    int ExecutionOrder() const override { return 50; }

    void OpenTab(CustomizationPanelSubBase& tab);

protected:
    void Awake() override;

private:
    void Apply() { gameObject.SetActive(false); }
    void OpenName();
    void OpenIcon();
    void OpenFlag();
    void MarkOpenTab();
};

}  // namespace zorvik
