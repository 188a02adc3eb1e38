#pragma once
// The shop's themes as the player has them: which are owned, which of each kind is worn, buying
// one with gold or gems and wearing another. What is bought and worn is stored at once; the looks
// of the blocks and ships follow OnThemeSelected.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/menu/theme_catalog.h"

namespace zorvik {

class ThemeController : public Component {
public:
    enum class BuyResult { Bought, AlreadyOwned, NotEnough, Unknown };

    ThemeCatalog catalog;

    // The theme now worn for its kind, after a change.
    Event<const ThemeCatalog::Theme&> OnThemeSelected;
    Event<const ThemeCatalog::Theme&> OnThemeBought;

    bool IsOwned(const ThemeCatalog::Theme& theme) const;
    bool CanAfford(const ThemeCatalog::Theme& theme) const { return CanAfford(theme.price); }
    bool CanAfford(const ThemeCatalog::Price& price) const;
    // The worn theme of a kind: the stored choice while it is still sold and owned, else the kind's
    // free theme. Null only for a catalog without one.
    const ThemeCatalog::Theme* Selected(ThemeCatalog::Kind kind) const;
    bool IsSelected(const ThemeCatalog::Theme& theme) const;
    int OwnedCount() const;
    // What the player has of a currency now.
    static int Balance(CurrencySaveController::CurrencyType currency);

    // Pays the price and wears the theme; nothing is paid for a theme already owned or one the
    // player cannot afford.
    BuyResult Buy(std::string_view id);
    // The same at another price than the catalog's (a deal).
    BuyResult Buy(std::string_view id, const ThemeCatalog::Price& price);
    // Wears an owned theme; false for one that is not owned.
    bool Select(std::string_view id);

private:
    void Pay(const ThemeCatalog::Price& price);
};

}  // namespace zorvik
