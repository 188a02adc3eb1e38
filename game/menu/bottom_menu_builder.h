#pragma once
// The object trees of the bottom menu and its pages, as a designer would lay them out, with the
// authored tables of content/menu/. The scene assembly builds them into the menu screen:
//
//     std::optional<BottomMenuContent> content = LoadBottomMenuContent(contentDir, errors);
//     BottomMenu menu = BuildBottomMenu(scene, pagesArea, shell.menu.slots.bottomMenu,
//                                       overlayCanvas, mainMenuPage, *content);
//     settingsHandler.bottomMenu = &menu.bar;
//
// The pages are full-screen panels under `pages` (a safe area over the main page and under the
// bar), each with its own backdrop, leaving the currency row at the top and the bar at the bottom
// clear. The bar sits in its slot; the result card of the upgrades on the overlay canvas, above
// everything. Every panel is built
// active, so that it wakes with the scene; the bar's controller hides the pages on its first frame.
// `content` must outlive the scene: the pages keep pointers into it.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "game/menu/bottom_menu_controller.h"
#include "game/menu/event_panel.h"
#include "game/menu/inventory_panel.h"
#include "game/menu/tab_badge.h"
#include "game/menu/theme_card.h"
#include "game/menu/theme_catalog.h"
#include "game/menu/theme_controller.h"
#include "game/menu/upgrade_data.h"
#include "game/menu/upgrade_panel.h"
#include "game/menu/upgrade_result_panel.h"
#include "game/menu/upgrade_save_data.h"
#include "game/util/content_errors.h"

namespace zorvik {

struct BottomMenuContent {
    UpgradeData upgrades;
    ThemeCatalog themes;
};

// content/menu/upgrades.json and shop.json; nothing when either is unusable (the errors say why).
std::optional<BottomMenuContent> LoadBottomMenuContent(const std::string& contentDir,
                                                       ContentErrors& errors);

struct BottomMenu {
    // The bar's object: what the feature switch takes out.
    GameObject& bar;
    BottomMenuController& controller;
    ThemeController& themes;
    UIPanel& shop;
    InventoryPanel& inventory;
    UpgradePanel& upgrades;
    UpgradeResultPanel& upgradeResult;
    UpgradeSaveData& upgradeLevels;
    EventPanel& events;
};

BottomMenu BuildBottomMenu(Scene& scene, Transform& pages, RectTransform& barSlot,
                           Transform& overlay, UIPanel& mainMenu, const BottomMenuContent& content);

// The pieces one by one.
BottomMenuButton& BuildBottomMenuButton(Transform& row, const char* name, const char* icon,
                                        const std::string& label, float collapsedWidth);
// A count of waiting things on the corner of `tab`'s icon; the caller says what it counts.
TabBadge& BuildTabBadge(BottomMenuButton& tab);
UpgradeResultPanel& BuildUpgradeResultPanel(Transform& overlay);
UpgradePanel& BuildUpgradePanel(Transform& pages, const UpgradeData& data,
                                UpgradeResultPanel& result);
BottomMenuController& BuildBottomBar(Transform& slot, BottomMenuButton* (&tabs)[5]);
UIPanel& BuildShopPanel(Transform& pages, ThemeController& themes);
ThemeCard& BuildThemeCard(Transform& parent, const ThemeCatalog::Theme* theme,
                          ThemeController& themes, ThemeCard::Mode mode);
InventoryPanel& BuildInventoryPanel(Transform& pages, ThemeController& themes);
EventPanel& BuildEventPanel(Transform& pages, ThemeController& themes);
// One of the day's timers on the event page: its icon, its name (a phrase), what it shows now,
// what its button opens and whether the feature is there at all.
EventEntry& AddEventEntry(EventPanel& panel, const char* icon, const std::string& title,
                          std::function<EventEntry::Status()> status, std::function<void()> open,
                          std::function<bool()> available = {});

}  // namespace zorvik
