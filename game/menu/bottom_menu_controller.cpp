/*
 * Turns a tab press into a change of page. Awake gathers the assigned tabs and pages and
 * subscribes the buttons, then Start puts the bar and the pages into the main menu state. After
 * that Press drives the work: it animates the tabs, shows and slides the pages, and raises the
 * event. _activePanel carries the open page from one press to the next.
 */
#include "game/menu/bottom_menu_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "game/menu/inventory_panel.h"
#include "game/menu/upgrade_panel.h"
#include "game/ui/extension_method.h"

namespace zorvik {

void BottomMenuController::Awake() {
    Collect();
    using Handler = void (BottomMenuController::*)();
    const std::array<std::pair<BottomMenuButton*, Handler>, 5> tabs{{
        {shopButton.Get(), &BottomMenuController::OnShopButtonClicked},
        {inventoryButton.Get(), &BottomMenuController::OnInventoryButtonClicked},
        {menuButton.Get(), &BottomMenuController::OnMenuButtonClicked},
        {upgradeButton.Get(), &BottomMenuController::OnUpgradeButtonClicked},
        {eventButton.Get(), &BottomMenuController::OnEventButtonClicked},
    }};
    for (const auto& [tab, handler] : tabs) {
        Button* pressed = tab ? tab->button.Get() : nullptr;
        if (!pressed) continue;
        pressed->onClick.Subscribe(this, handler);
        ExtensionMethod::PlayButtonClickSound(*pressed);
    }
}

void BottomMenuController::Start() {
    for (UIPanel* panel : _panels) panel->HidePanel(true);
    if (BottomMenuButton* menu = menuButton.Get()) ShowButtonStatic(*menu);
    if (UIPanel* main = mainMenu.Get()) main->ShowPanel();
    _activePanel = mainMenu;
    OnPanelActivated.Raise(PanelType::MainMenu);
}

void BottomMenuController::DisablePanel() {
    // Collecting again makes this call independent of whether Awake has already filled the lists.
    Collect();
    for (UIPanel* panel : _panels) panel->HidePanel(true);
    if (UIPanel* main = mainMenu.Get()) main->ShowPanel();
    _activePanel = mainMenu;
    if (RectTransform* highlight = pivot.Get()) highlight->gameObject.SetActive(false);
}

void BottomMenuController::Collect() {
    _buttons.clear();
    for (BottomMenuButton* tab : {shopButton.Get(), inventoryButton.Get(), menuButton.Get(),
                                  upgradeButton.Get(), eventButton.Get()})
        if (tab) _buttons.push_back(tab);
    _panels.clear();
    // A page assigned to two tabs is listed once, so it has a single slot for its pending hide.
    for (UIPanel* page :
         {mainMenu.Get(), shopPanel.Get(), static_cast<UIPanel*>(inventoryPanel.Get()),
          static_cast<UIPanel*>(upgradePanel.Get()), eventPanel.Get()})
        if (page && std::find(_panels.begin(), _panels.end(), page) == _panels.end())
            _panels.push_back(page);
    // One empty handle per page. The sizes must match, because HideWhenOutOfSight uses a page's
    // place in _panels as the index here.
    _pendingHides.assign(_panels.size(), Tween());
}

UIPanel* BottomMenuController::PanelOf(PanelType type) const {
    switch (type) {
        case PanelType::Shop:
            return shopPanel.Get();
        case PanelType::Inventory:
            return inventoryPanel.Get();
        case PanelType::MainMenu:
            return mainMenu.Get();
        case PanelType::Upgrade:
            return upgradePanel.Get();
        case PanelType::Event:
            return eventPanel.Get();
    }
    return nullptr;
}

BottomMenuButton* BottomMenuController::ButtonOf(PanelType type) const {
    switch (type) {
        case PanelType::Shop:
            return shopButton.Get();
        case PanelType::Inventory:
            return inventoryButton.Get();
        case PanelType::MainMenu:
            return menuButton.Get();
        case PanelType::Upgrade:
            return upgradeButton.Get();
        case PanelType::Event:
            return eventButton.Get();
    }
    return nullptr;
}

void BottomMenuController::Press(PanelType type) {
    // Tab and page are looked up separately: a tab without a page still expands and raises the
    // event, while the page that was open stays active.
    if (BottomMenuButton* tab = ButtonOf(type)) ShowButton(*tab);
    if (UIPanel* page = PanelOf(type)) OpenPage(*page);
    OnPanelActivated.Raise(type);
}

void BottomMenuController::OpenPage(UIPanel& page) {
    page.ShowPanel();
    // Read before _activePanel is overwritten below, or the page being left would be lost.
    UIPanel* old = _activePanel.Get();
    ChangePanel(old, &page);
    _activePanel = &page;
    // Pressing the tab of the open page, or opening a page when none was active, leaves nothing to
    // hide.
    if (!old || old == &page) return;
    if (old->order == page.order) {
        old->HidePanel(false);  // nothing slides it away, so it goes at once
        return;
    }
    HideWhenOutOfSight(*old);
}

void BottomMenuController::HideWhenOutOfSight(UIPanel& page) {
    const auto at = std::find(_panels.begin(), _panels.end(), &page);
    if (at == _panels.end()) return;
    Tween& pending = _pendingHides[std::size_t(at - _panels.begin())];
    // Restarts the wait when a page is left twice in quick succession. Left at 0 s, reopened at
    // 0.1 s and left again at 0.2 s, the first timer would hide it at 0.25 s, only 0.05 s into its
    // second slide.
    pending.Kill();
    const Ref<UIPanel> leaving = &page;
    pending = tween::DelayedCall(kSlideDuration, [this, leaving] {
                  UIPanel* panel = leaving.Get();
                  // Checked when the timer fires, because the player may have returned to this
                  // page during the slide, and then it must stay visible.
                  if (panel && panel != _activePanel.Get() && panel->IsShown())
                      panel->HidePanel(false);
              }).SetTarget(*this);
}

void BottomMenuController::ShowButton(BottomMenuButton& show) {
    // Collapses all the other tabs, so no record of the previously selected one is needed.
    for (BottomMenuButton* tab : _buttons)
        if (tab != &show) tab->Hide();
    show.Show();
    SetPivotPosition(show, show.transitionDuration);
}

void BottomMenuController::ShowButtonStatic(BottomMenuButton& show) {
    for (BottomMenuButton* tab : _buttons)
        if (tab != &show) tab->HideStatic();
    show.ShowStatic();
    SetPivotPosition(show, show.transitionDuration);
}

void BottomMenuController::SetPivotPosition(BottomMenuButton& show, float duration) {
    RectTransform* highlight = pivot.Get();
    if (!highlight) return;
    // Stops tweens still running on the highlight before it gets a new parent; they were started
    // for its place in the former tab.
    tween::Kill(highlight->transform);
    highlight->SetParent(&show.transform, true);
    // Behind the tab's own artwork.
    highlight->transform.SetAsFirstSibling();
    highlight->SetOffsetMin({0, 0});
    highlight->SetOffsetMax({0, 0});
    tween::LocalMoveX(highlight->transform, 0, duration);
}

void BottomMenuController::ChangePanel(UIPanel* oldPanel, UIPanel* newPanel) {
    if (!oldPanel || !newPanel || oldPanel->order == newPanel->order) return;
    // The direction comes from `order` alone. From the main menu at 2 to the event page at 4 the
    // old page gets RightOut and the new one LeftIn; the way back uses the other pair.
    if (newPanel->order > oldPanel->order) {
        oldPanel->MovePanel(UIPanel::UIMoveDirection::RightOut);
        newPanel->MovePanel(UIPanel::UIMoveDirection::LeftIn);
    } else {
        oldPanel->MovePanel(UIPanel::UIMoveDirection::LeftOut);
        newPanel->MovePanel(UIPanel::UIMoveDirection::RightIn);
    }
}

}  // namespace zorvik
