#pragma once
// The bar of five tabs along the bottom of the menu screen: shop, inventory, main menu, upgrade and
// event. Pressing a tab animates the bar to it, moves the highlight behind it and raises
// OnPanelActivated. A tab that has a page shows it and slides the pages by their `order`: a page
// further right enters from the right while the old one leaves to the left, and the other way
// round; the page left behind is hidden once it is out of sight. Without the bar (switched off for
// the build) only the main menu page is shown.

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/rect_transform.h"
#include "game/core/bottom_menu_switch.h"
#include "game/menu/bottom_menu_button.h"
#include "game/ui/ui_panel.h"

namespace zorvik {

class InventoryPanel;
class UpgradePanel;

class BottomMenuController : public Component, public BottomMenuSwitch {
public:
    enum class PanelType { Shop = 0, Inventory = 1, MainMenu = 2, Upgrade = 3, Event = 4 };

    // Raised for every tab press, and once on the first frame with MainMenu.
    Event<PanelType> OnPanelActivated;

    // The main menu tab's page.
    Ref<UIPanel> mainMenu;
    Ref<UIPanel> shopPanel;
    Ref<InventoryPanel> inventoryPanel;
    Ref<UpgradePanel> upgradePanel;
    Ref<UIPanel> eventPanel;
    Ref<BottomMenuButton> shopButton;
    Ref<BottomMenuButton> inventoryButton;
    Ref<BottomMenuButton> menuButton;
    Ref<BottomMenuButton> upgradeButton;
    Ref<BottomMenuButton> eventButton;
    // The selection highlight.
    Ref<RectTransform> pivot;

    // The feature switches call this when the build has no bottom menu: the main menu page is shown
    // on its own and the highlight goes.
    void DisablePanel() override;

    void OnShopButtonClicked() { Press(PanelType::Shop); }
    void OnInventoryButtonClicked() { Press(PanelType::Inventory); }
    void OnMenuButtonClicked() { Press(PanelType::MainMenu); }
    void OnUpgradeButtonClicked() { Press(PanelType::Upgrade); }
    void OnEventButtonClicked() { Press(PanelType::Event); }

    void ShowButton(BottomMenuButton& show);
    void ShowButtonStatic(BottomMenuButton& show);
    void SetPivotPosition(BottomMenuButton& show, float duration);
    void ChangePanel(UIPanel* oldPanel, UIPanel* newPanel);

    UIPanel* ActivePanel() const { return _activePanel.Get(); }
    // The page of a tab, or null for a tab that opens none.
    UIPanel* PanelOf(PanelType type) const;
    BottomMenuButton* ButtonOf(PanelType type) const;

    // Seconds a page takes to slide (UIPanel::MovePanel).
    static constexpr float kSlideDuration = 0.25f;

protected:
    void Awake() override;
    void Start() override;

private:
    void Collect();
    void Press(PanelType type);
    void OpenPage(UIPanel& page);
    void HideWhenOutOfSight(UIPanel& page);

    std::vector<BottomMenuButton*> _buttons;
    std::vector<UIPanel*> _panels;
    Ref<UIPanel> _activePanel;
    // The pending hide of each page that slid away, by the page's place in _panels.
    std::vector<Tween> _pendingHides;
};

}  // namespace zorvik
