#pragma once
// Helpers the menu tests share: the content folder, a data folder of their own, and the economy a
// shop needs.

#include <string>

#include "engine/core/scene.h"
#include "engine/platform/paths.h"
#include "game/economy/currency_controller.h"
#include "game/economy/currency_manager.h"
#include "game/menu/theme_controller.h"
#include "tests/engine/store/temp_dir.h"

namespace zorvik {

inline std::string ContentDir() {
    return Paths::ContentDirectory();
}

// The themes of content/menu/shop.json.
inline ThemeCatalog ShippedCatalog() {
    ContentErrors errors;
    std::optional<ThemeCatalog> catalog =
        LoadThemeCatalog(ContentDir() + "/menu/shop.json", errors, "shop.json");
    EXPECT_TRUE(catalog) << errors.Summary();
    return catalog.value_or(ThemeCatalog{});
}

// A currency manager starting the player at `gold` and `gems`, a counter for gold (and for gems
// when `gemCounter`, as the currency bar has them) and the theme controller with `catalog`.
inline ThemeController& AddShop(Scene& scene, int gold, int gems, bool gemCounter,
                                const ThemeCatalog& catalog) {
    using CurrencyType = CurrencySaveController::CurrencyType;
    CurrencyManager& manager =
        scene.CreateGameObject("CurrencyManager").AddComponent<CurrencyManager>();
    manager.currencyData.Set(CurrencyType::Gold, CurrencyDataContainer{gold, "coin", {}, ""});
    manager.currencyData.Set(CurrencyType::Gem, CurrencyDataContainer{gems, "gem", {}, ""});
    scene.CreateGameObject("GoldCounter").AddComponent<CurrencyController>().currencyType =
        CurrencyType::Gold;
    if (gemCounter)
        scene.CreateGameObject("GemCounter").AddComponent<CurrencyController>().currencyType =
            CurrencyType::Gem;
    ThemeController& themes = scene.CreateGameObject("Themes").AddComponent<ThemeController>();
    themes.catalog = catalog;
    return themes;
}

}  // namespace zorvik
