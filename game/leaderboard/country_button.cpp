/*
 * Turns a press into a mark on this choice and an event that carries the button itself. Marks on
 * other choices are not cleared here; that is left to the listener.
 */
#include "game/leaderboard/country_button.h"

#include "game/ui/extension_method.h"

namespace zorvik {

void CountryButton::Awake() {
    if (!button) return;
    button->onClick.Subscribe(this, &CountryButton::SelectCountry);
    ExtensionMethod::PlayButtonClickSound(*button);
}

void CountryButton::SelectCountry() {
    // Marked before the event, so listeners already find this choice marked.
    SetActive(true);
    onSelected.Raise(*this);
}

void CountryButton::SetActive(bool isActive) {
    if (selected) selected->SetActive(isActive);
}

void CountryButton::SetIcon(const Sprite* image) {
    if (icon) icon->sprite = image;
}

}  // namespace zorvik
