// The bottom menu put together: the saved levels and themes, the pages, the result card and the
// bar, wired to each other.

#include "game/menu/bottom_menu_builder.h"

#include "engine/core/game_object.h"

namespace zorvik {

std::optional<BottomMenuContent> LoadBottomMenuContent(const std::string& contentDir,
                                                       ContentErrors& errors) {
    std::optional<UpgradeData> upgrades =
        LoadUpgradeData(contentDir + "/menu/upgrades.json", errors);
    std::optional<ThemeCatalog> themes = LoadThemeCatalog(contentDir + "/menu/shop.json", errors);
    if (!upgrades || !themes) return std::nullopt;
    return BottomMenuContent{std::move(*upgrades), std::move(*themes)};
}

BottomMenu BuildBottomMenu(Scene& scene, Transform& pages, RectTransform& barSlot,
                           Transform& overlay, UIPanel& mainMenu,
                           const BottomMenuContent& content) {
    // Outside the bar and the pages: the looks and the levels hold whether or not they are shown.
    ThemeController& themes = scene.CreateGameObject("Themes").AddComponent<ThemeController>();
    themes.catalog = content.themes;
    UpgradeSaveData& levels = scene.CreateGameObject("Upgrades").AddComponent<UpgradeSaveData>();
    levels.upgradeData = &content.upgrades;

    UpgradeResultPanel& result = BuildUpgradeResultPanel(overlay);
    result.upgradeSaveData = &levels;
    levels.upgradePanel = &result;
    UIPanel& shop = BuildShopPanel(pages, themes);
    InventoryPanel& inventory = BuildInventoryPanel(pages, themes);
    UpgradePanel& upgrades = BuildUpgradePanel(pages, content.upgrades, result);
    EventPanel& events = BuildEventPanel(pages, themes);

    BottomMenuButton* tabs[5] = {};
    BottomMenuController& controller = BuildBottomBar(barSlot.transform, tabs);
    mainMenu.order = int(BottomMenuController::PanelType::MainMenu);
    controller.mainMenu = &mainMenu;
    controller.shopPanel = &shop;
    controller.inventoryPanel = &inventory;
    controller.upgradePanel = &upgrades;
    controller.eventPanel = &events;
    // What waits on the event page (a reward, a free spin, a puzzle or a run) shows on its tab.
    const Ref<EventPanel> waiting = &events;
    BuildTabBadge(*tabs[4]).count = [waiting] { return waiting ? waiting->ReadyCount() : 0; };
    return BottomMenu{controller.gameObject,
                      controller,
                      themes,
                      shop,
                      inventory,
                      upgrades,
                      result,
                      levels,
                      events};
}

}  // namespace zorvik
