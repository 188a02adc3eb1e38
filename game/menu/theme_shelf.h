#pragma once
// The theme cards of the shop or the inventory page: each time the page shows, and after every
// press on a card, they show what the player owns, wears and can afford; a price the player cannot
// pay says so for a moment.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/menu/theme_card.h"
#include "game/ui/ui_panel.h"

namespace zorvik {

class ThemeShelf : public Component {
public:
    Ref<UIPanel> panel;
    Ref<ThemeController> themes;
    std::vector<Ref<ThemeCard>> cards;
    // "Not enough gold" and the like, shown for a moment.
    Ref<Text> message;
    // The pill behind the message, shown and faded with it.
    Ref<CanvasGroup> messageBox;
    // The wallet row of the shop: themes owned, gold, and gems once the player has any.
    Ref<Text> ownedText;
    Ref<Text> goldText;
    Ref<Text> gemText;
    Ref<GameObject> gemChip;

    static constexpr float kMessageTime = 1.6f;

    void Refresh();
    void OnCardPressed(ThemeCard& card, ThemeController::BuyResult result);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RefreshWallet();
    void OnThemeChanged(const ThemeCatalog::Theme&) { Refresh(); }
    void Say(const std::string& phrase);
};

}  // namespace zorvik
