/*
 * Keeps a menu page current while it shows: each show starts a routine that redraws the deal and
 * the rows, waits a second and repeats. The deal is worked out afresh from the clock on each pass,
 * so a new day or a purchase shows by the next tick.
 */
#include "game/menu/event_panel.h"

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/routine/routine_runner.h"
#include "engine/services/localization.h"
#include "game/menu/daily_deal.h"
#include "game/retention/countdown_text.h"

namespace zorvik {

void EventPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    // The routine ends by itself when the page's object goes inactive.
    StartRoutine(*this, Ticker());
}

Routine EventPanel::Ticker() {
    for (;;) {
        Refresh();
        co_await routine::WaitRealSeconds(1.0f);
    }
}

void EventPanel::Refresh() {
    RefreshDeal();
    bool any = false;
    // Refresh stands before `|| any` so that it runs for every row; the other way round, the first
    // row to return true would keep the later ones from updating.
    for (const Ref<EventEntry>& entry : entries)
        if (EventEntry* e = entry.Get()) any = e->Refresh() || any;
    // No heading over an empty list.
    if (GameObject* heading = todayHeading.Get()) heading->SetActive(any);
}

int EventPanel::ReadyCount() const {
    int ready = 0;
    for (const Ref<EventEntry>& entry : entries)
        if (const EventEntry* e = entry.Get()) ready += e->IsReady() ? 1 : 0;
    return ready;
}

void EventPanel::RefreshDeal() {
    ThemeController* controller = themes.Get();
    ThemeCard* card = dealCard.Get();
    if (!controller || !card) return;
    const DateTime now = Clock::Now();
    const ThemeCatalog::Theme* deal = DailyDeal::Today(*controller, now);
    if (GameObject* offer = dealOffer.Get()) offer->SetActive(deal != nullptr);
    if (GameObject* soldOut = dealSoldOut.Get()) soldOut->SetActive(deal == nullptr);
    if (Text* countdown = dealCountdown.Get())
        countdown->text = Localization::Translate(
            "New deal in {time}", "New deal in {time}",
            {{"time", CountdownText(DailyDeal::UntilNext(now).TotalSeconds())}});
    if (!deal) return;
    card->theme = deal;
    // Set before the card's Refresh, which reads the override both for the price shown and for
    // whether the player can pay it.
    card->priceOverride = DailyDeal::DealPrice(*deal, dealDiscountPercent);
    card->Refresh();
    // An owned theme's card no longer shows a price, so the full price goes too.
    const bool owned = controller->IsOwned(*deal);
    if (Text* full = dealFullPrice.Get()) {
        full->gameObject.SetActive(!owned);
        full->text = std::to_string(deal->price.amount);
    }
    if (Text* badge = dealDiscount.Get())
        badge->text = "-" + std::to_string(dealDiscountPercent) + "%";
}

}  // namespace zorvik
