/*
 * Keeps one row in step with its feature by asking the feature's callbacks again instead of
 * storing an answer. Refresh first settles whether the row is there, then fills the widgets from
 * one Status. A missing callback has a default: available, nothing ready, and a button that opens
 * nothing.
 */
#include "game/menu/event_entry.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/ui_theme.h"
#include "game/ui/extension_method.h"

namespace zorvik {

void EventEntry::Awake() {
    if (Button* button = goButton.Get()) {
        button->onClick.Subscribe(this, &EventEntry::Open);
        ExtensionMethod::PlayButtonClickSound(*button);
    }
}

void EventEntry::Open() {
    if (open) open();
}

void EventEntry::Arrange(bool withBar) {
    using namespace event_row;
    auto lift = [](Text* text, float y) {
        if (!text) return;
        RectTransform& rect = text->rectTransform();
        // Writes the position only when the height differs, so repeated refreshes leave a settled
        // row alone.
        if (rect.AnchoredPosition().y != y)
            rect.SetAnchoredPosition({rect.AnchoredPosition().x, y});
    };
    lift(titleText.Get(), withBar ? kTitleYOverBar : kTitleY);
    lift(statusText.Get(), withBar ? kStatusYOverBar : kStatusY);
}

bool EventEntry::IsReady() const {
    if (available && !available()) return false;
    return status && status().ready;
}

bool EventEntry::Refresh() {
    const bool there = !available || available();
    if (gameObject.IsActiveSelf() != there) gameObject.SetActive(there);
    if (!there) return false;
    const Status now = status ? status() : Status{};
    if (Text* text = statusText.Get()) text->text = now.text;
    if (GameObject* badge = readyBadge.Get()) badge->SetActive(now.ready);
    if (GameObject* bar = progressBar.Get()) bar->SetActive(now.progress >= 0);
    Arrange(now.progress >= 0);
    // The -1 that means "no bar" becomes 0 here, so the fill gets no negative amount.
    if (Image* fill = progressFill.Get()) fill->fillAmount = std::clamp(now.progress, 0.0f, 1.0f);
    if (Image* back = background.Get())
        back->borderColor = now.ready ? ui::theme::kGreen : ui::theme::kInk;
    return true;
}

}  // namespace zorvik
