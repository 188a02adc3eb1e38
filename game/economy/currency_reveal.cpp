/*
 * Switches a counter's canvas group between visible and hidden, depending on whether its currency
 * is owned or on the way. The earn events only set a flag; Update weighs it against the counter's
 * amount each frame and calls Apply when the answer changes. It therefore does not matter whether
 * this component or the counter hears an event first.
 */
#include "game/economy/currency_reveal.h"

#include "game/economy/currency_manager.h"

namespace zorvik {

void CurrencyReveal::Awake() {
    CurrencyManager::CurrencyEarnedViewportPosition.Subscribe(this,
                                                              &CurrencyReveal::OnEarnedViewport);
    CurrencyManager::CurrencyEarnedWorldPosition.Subscribe(this, &CurrencyReveal::OnEarnedWorld);
    CurrencyManager::CurrencyEarned.Subscribe(this, &CurrencyReveal::OnEarned);
}

void CurrencyReveal::OnDestroy() {
    // The events are static and outlive this component, so a subscription left behind would call
    // into a destroyed object.
    CurrencyManager::CurrencyEarnedViewportPosition.UnsubscribeAll(this);
    CurrencyManager::CurrencyEarnedWorldPosition.UnsubscribeAll(this);
    CurrencyManager::CurrencyEarned.UnsubscribeAll(this);
}

void CurrencyReveal::Incoming(CurrencySaveController::CurrencyType type, int amount) {
    CurrencyController* shown = counter.Get();
    // A zero or negative amount must not set the flag: with nothing owned, Update would never
    // clear it and an empty counter would stay in view.
    if (shown && type == shown->currencyType && amount > 0) _incoming = true;
}

void CurrencyReveal::OnEarnedViewport(CurrencySaveController::CurrencyType type, Vec2, int,
                                      int amount) {
    Incoming(type, amount);
}

void CurrencyReveal::OnEarnedWorld(CurrencySaveController::CurrencyType type, Vec3, int,
                                   int amount) {
    Incoming(type, amount);
}

void CurrencyReveal::OnEarned(CurrencySaveController::CurrencyType type, int amount) {
    Incoming(type, amount);
}

void CurrencyReveal::Update() {
    CurrencyController* shown = counter.Get();
    if (!shown) return;
    const bool owned = shown->CurrencyAmount() > 0;
    // Once the amount has arrived it decides alone, so spending back down to 0 hides the counter
    // again.
    if (owned) _incoming = false;
    const bool revealed = owned || _incoming;
    // `_revealed` starts true, so a player with nothing gets the hidden state applied on the first
    // update.
    if (revealed != _revealed) Apply(revealed);
}

void CurrencyReveal::Apply(bool revealed) {
    _revealed = revealed;
    if (CanvasGroup* shownGroup = group.Get()) {
        shownGroup->alpha = revealed ? 1.0f : 0.0f;
        // Alpha alone would leave an invisible counter still catching touches.
        shownGroup->blocksRaycasts = revealed;
    }
}

}  // namespace zorvik
