/*
 * Draws one theme as a card and handles a press on its button. CurrentState works out where the
 * theme stands from the controller and the price in force, and Refresh turns that into the visible
 * parts, the label and the button's art. A press selects or buys through the controller and then
 * raises OnPressed. The card does not redraw itself after a press, so Refresh has to be called
 * from outside.
 */
#include "game/menu/theme_card.h"

#include "engine/core/game_object.h"
#include "engine/services/localization.h"
#include "engine/tween/tween.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/ui_theme.h"
#include "game/feedback/haptic_manager.h"
#include "game/ui/extension_method.h"

namespace zorvik {

namespace {

const char* CurrencyArt(CurrencySaveController::CurrencyType currency) {
    return currency == CurrencySaveController::CurrencyType::Gem ? "gem" : "coin";
}

}  // namespace

void ThemeCard::Awake() {
    if (Button* button = actionButton.Get()) {
        button->onClick.Subscribe(this, &ThemeCard::OnActionPressed);
        ExtensionMethod::PlayButtonClickSound(*button);
    }
}

// The override wins over the theme's own price; with neither, the result is the default of 0 gold.
ThemeCatalog::Price ThemeCard::Price() const {
    if (priceOverride) return *priceOverride;
    return theme ? theme->price : ThemeCatalog::Price{};
}

ThemeCard::State ThemeCard::CurrentState() const {
    const ThemeController* controller = themes.Get();
    // A card with no theme or controller counts as Owned, so it is never offered for sale.
    if (!theme || !controller) return State::Owned;
    if (controller->IsSelected(*theme)) return State::Worn;
    if (controller->IsOwned(*theme)) return State::Owned;
    return controller->CanAfford(Price()) ? State::ForSale : State::TooDear;
}

void ThemeCard::Refresh() {
    if (!theme) return;
    if (Text* name = nameText.Get()) name->text = Localization::Translate(theme->name);
    if (ThemePreview* picture = preview.Get()) picture->Show(*theme);
    const State state = CurrentState();
    if (mode == Mode::Inventory) {
        const bool owned = state == State::Owned || state == State::Worn;
        // Works both ways: a card hidden here comes back when a later Refresh finds its theme
        // owned.
        if (gameObject.IsActiveSelf() != owned) gameObject.SetActive(owned);
        if (!owned) return;
    }
    const bool worn = state == State::Worn;
    if (GameObject* badge = wornBadge.Get()) badge->SetActive(worn);
    if (Button* button = actionButton.Get()) button->gameObject.SetActive(!worn);
    // The button is hidden on the worn theme, so its icon, label and art may stay out of date
    // until the state changes.
    if (worn) return;
    const bool forSale = state == State::ForSale || state == State::TooDear;
    if (Image* icon = currencyIcon.Get()) {
        icon->gameObject.SetActive(forSale);
        icon->sprite = SpriteAtlas::Default().Find(CurrencyArt(Price().currency));
    }
    if (Text* text = actionText.Get()) {
        text->text = forSale ? std::to_string(Price().amount) : Localization::Translate("Use");
        // A price stands to the right of its coin; "Use" has the button to itself.
        text->alignment = TextAnchor::MiddleCenter;
        // The left inset of 96 keeps a price clear of the currency icon; "Use" gets 16 on both
        // sides.
        text->rectTransform().Stretch({forSale ? 96.0f : 16.0f, 0}, {16, 0});
    }
    if (Image* background = actionBackground.Get()) {
        const char* art = state == State::ForSale   ? ui::theme::kButtonGreen
                          : state == State::TooDear ? ui::theme::kButtonGrey
                                                    : ui::theme::kButtonBlue;
        if (const Sprite* sprite = SpriteAtlas::Default().Find(art)) background->sprite = sprite;
    }
}

void ThemeCard::OnActionPressed() {
    ThemeController* controller = themes.Get();
    if (!theme || !controller) return;
    // Stays AlreadyOwned when the press only selects, since no purchase is tried then.
    ThemeController::BuyResult result = ThemeController::BuyResult::AlreadyOwned;
    if (controller->IsOwned(*theme)) {
        controller->Select(theme->id);
        HapticManager::Haptic(HapticType::Selection);
    } else {
        // Passes the price the card shows, so a card with an override buys at that price and not
        // at the catalog's.
        result = controller->Buy(theme->id, Price());
        if (result == ThemeController::BuyResult::Bought)
            HapticManager::Haptic(HapticType::Success);
        if (result == ThemeController::BuyResult::NotEnough) Refuse();
    }
    OnPressed.Raise(*this, result);
}

void ThemeCard::Refuse() {
    HapticManager::Haptic(HapticType::Warning);
    if (Button* button = actionButton.Get()) {
        // Ends a shake still running before the next one starts, so quick presses do not pile up
        // shakes on the button.
        tween::Kill(button->transform, true);
        tween::ShakePosition(button->transform, 0.35f, Vec3{18, 0, 0}, 20, 0, true);
    }
}

}  // namespace zorvik
