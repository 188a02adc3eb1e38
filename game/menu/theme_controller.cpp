/*
 * Sells themes and decides which one of each kind the player wears. Ownership and choice live in
 * ThemePrefs and nothing is cached here, so each question is answered from the store afresh. A
 * purchase runs through the checks, the payment, the stored ownership and the bought event, then
 * ends in Select, which stores the choice and raises its own event on a change.
 */
#include "game/menu/theme_controller.h"

#include "game/economy/currency_manager.h"
#include "game/menu/theme_prefs.h"

namespace zorvik {

// Asks the live manager first; with none present, the saved amount is read instead.
int ThemeController::Balance(CurrencySaveController::CurrencyType currency) {
    if (CurrencyManager* manager = CurrencyManager::instance.Get())
        return manager->GetCurrencyValue(currency);
    return CurrencySaveController::GetCurrentAmount(currency, 0);
}

bool ThemeController::IsOwned(const ThemeCatalog::Theme& theme) const {
    return theme.IsFree() || ThemePrefs::GetOwned(theme.id);
}

bool ThemeController::CanAfford(const ThemeCatalog::Price& price) const {
    return Balance(price.currency) >= price.amount;
}

const ThemeCatalog::Theme* ThemeController::Selected(ThemeCatalog::Kind kind) const {
    const ThemeCatalog::Theme* chosen = catalog.Find(ThemePrefs::GetSelected(kind));
    if (chosen && chosen->kind == kind && IsOwned(*chosen)) return chosen;
    return catalog.Default(kind);
}

bool ThemeController::IsSelected(const ThemeCatalog::Theme& theme) const {
    // Compares addresses, so pass a theme from this catalog: a copy never matches.
    return Selected(theme.kind) == &theme;
}

int ThemeController::OwnedCount() const {
    int count = 0;
    for (const ThemeCatalog::Theme& theme : catalog.themes) count += IsOwned(theme) ? 1 : 0;
    return count;
}

ThemeController::BuyResult ThemeController::Buy(std::string_view id) {
    const ThemeCatalog::Theme* theme = catalog.Find(id);
    return theme ? Buy(id, theme->price) : BuyResult::Unknown;
}

ThemeController::BuyResult ThemeController::Buy(std::string_view id,
                                                const ThemeCatalog::Price& price) {
    const ThemeCatalog::Theme* theme = catalog.Find(id);
    if (!theme) return BuyResult::Unknown;
    if (IsOwned(*theme)) return BuyResult::AlreadyOwned;
    if (!CanAfford(price)) return BuyResult::NotEnough;
    Pay(price);
    ThemePrefs::SetOwned(theme->id);
    // Listeners run once the price is paid and ownership stored, but before Select has put the
    // theme on.
    OnThemeBought.Raise(*theme);
    Select(theme->id);
    return BuyResult::Bought;
}

// From 500 at a price of 300, a counter leaves 200 and the fallback is skipped; a balance still at
// 500 gets 200 written to the store.
void ThemeController::Pay(const ThemeCatalog::Price& price) {
    const int before = Balance(price.currency);
    // The counters take the amount off and store the rest.
    CurrencyManager::OnCurrencySpent(price.currency, price.amount);
    // No counter of this currency in the scene (its display switched off): the price is still
    // paid, straight from the store.
    if (Balance(price.currency) == before)
        CurrencySaveController::SetCurrencyAmount(
            price.currency,
            CurrencySaveController::SaturatingAdd(before, -(long long)price.amount));
}

bool ThemeController::Select(std::string_view id) {
    const ThemeCatalog::Theme* theme = catalog.Find(id);
    if (!theme || !IsOwned(*theme)) return false;
    // Compared before the write, since afterwards the two would agree and no event would go out.
    const bool changed = Selected(theme->kind) != theme;
    ThemePrefs::SetSelected(theme->kind, theme->id);
    if (changed) OnThemeSelected.Raise(*theme);
    return true;
}

}  // namespace zorvik
