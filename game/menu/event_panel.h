#pragma once
// The event tab's page: the day's deal (a theme the player lacks at a discount, a new one each
// day) and the day's timers of the other features, each with a button that takes the player
// there. While it shows it refreshes once a second of real time.

#include <vector>

#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/ui/text.h"
#include "game/menu/event_entry.h"
#include "game/menu/theme_card.h"
#include "game/ui/ui_panel.h"

namespace zorvik {

class EventPanel : public UIPanel {
public:
    Ref<ThemeController> themes;
    // The deal's card, its discount, full price and countdown.
    Ref<GameObject> dealOffer;
    Ref<ThemeCard> dealCard;
    // The full price, struck through, and the discount badge.
    Ref<Text> dealFullPrice;
    Ref<Text> dealDiscount;
    Ref<Text> dealCountdown;
    // Shown in place of the card once the player owns every theme.
    Ref<GameObject> dealSoldOut;
    int dealDiscountPercent = 50;
    std::vector<Ref<EventEntry>> entries;
    // Where the timers' rows go, under their heading.
    Ref<Transform> todayList;
    Ref<GameObject> todayHeading;

    void OnShowPanel() override;
    void Refresh();
    // The rows whose feature is there and has something to claim or play now.
    int ReadyCount() const;

private:
    Routine Ticker();
    void RefreshDeal();
};

}  // namespace zorvik
