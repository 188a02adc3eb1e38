#pragma once
// One theme on the shop or inventory page: its preview, its name and what the player can do with
// it. In the shop a theme not yet owned shows its price (grey when the player cannot pay it), an
// owned one "Use", the worn one "In Use". In the inventory only owned themes show.

#include <optional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menu/theme_controller.h"
#include "game/menu/theme_preview.h"

namespace zorvik {

class ThemeCard : public Component {
public:
    enum class Mode { Shop, Inventory };
    enum class State { ForSale, TooDear, Owned, Worn };

    Mode mode = Mode::Shop;
    const ThemeCatalog::Theme* theme = nullptr;
    Ref<ThemeController> themes;
    Ref<ThemePreview> preview;
    Ref<Text> nameText;
    Ref<Button> actionButton;
    Ref<Image> actionBackground;
    Ref<Text> actionText;
    Ref<Image> currencyIcon;
    // "In Use", shown in place of the button on the worn theme.
    Ref<GameObject> wornBadge;
    // A price other than the catalog's (a deal of the day).
    std::optional<ThemeCatalog::Price> priceOverride;

    // Raised after a press changed what the player owns or wears, or found the price too dear.
    Event<ThemeCard&, ThemeController::BuyResult> OnPressed;

    State CurrentState() const;
    ThemeCatalog::Price Price() const;
    // Shows the state of now; in the inventory a theme not owned hides its card.
    void Refresh();
    void OnActionPressed();

protected:
    void Awake() override;

private:
    void Refuse();
};

}  // namespace zorvik
