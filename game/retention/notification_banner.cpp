/*
 * Shows the notifications that fell due before launch, one after another on a single card. The
 * first change to the menu state starts ShowDue, ShowCurrent slides the card in and sets a timer,
 * and Dismiss, called by the timer or a tap, slides it out. The end of that slide advances _index
 * and calls ShowCurrent again, until the list runs out and the card is switched off.
 */
#include "game/retention/notification_banner.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "game/core/event_manager.h"
#include "game/retention/notification_manager.h"
#include "game/retention/retention_buttons.h"

namespace zorvik {

void NotificationBanner::Awake() {
    EventManager::GameStateChanged.Subscribe(this, &NotificationBanner::OnGameStateChanged);
    retention::OnClick(dismissButton, this, &NotificationBanner::Dismiss);
    if (RectTransform* rect = card.Get()) rect->gameObject.SetActive(false);
}

void NotificationBanner::OnDestroy() {
    EventManager::GameStateChanged.UnsubscribeAll(this);
}

void NotificationBanner::OnGameStateChanged(GameState, GameState newState) {
    // Once per launch, when the player can first look at it.
    if (newState != GameState::Menu || _done) return;
    // Set even when nothing turns out to be due, so later returns to the menu do not look again.
    _done = true;
    ShowDue();
}

bool NotificationBanner::ShowDue() {
    NotificationManager* manager = notificationManager.Get();
    if (!manager || manager->DueAtLaunch().empty() || !card) return false;
    _index = 0;
    ShowCurrent();
    return true;
}

void NotificationBanner::ShowCurrent() {
    // Relies on ShowDue having checked the manager and the card; do not call it first from
    // elsewhere.
    const auto& due = notificationManager->DueAtLaunch();
    if (_index >= due.size()) {
        _showing = false;
        card->gameObject.SetActive(false);
        return;
    }
    _showing = true;
    if (Text* title = titleText.Get()) title->text = due[_index].title;
    if (Text* body = bodyText.Get()) body->text = due[_index].text;
    RectTransform* rect = card.Get();
    rect->gameObject.SetActive(true);
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, hiddenY});
    _slide.Kill();
    _slide = tween::Value(hiddenY, shownY, slideDuration,
                          [rect](float y) {
                              rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
                          })
                 .SetEase(Ease::OutBack)
                 .SetUnscaled()
                 .SetTarget(*this);
    _wait.Kill();
    // The wait starts together with the slide, so the slide's time is added: 0.35 + 4 = 4.35
    // seconds with the defaults.
    _wait = tween::DelayedCall(
                slideDuration + showSeconds, [this] { Dismiss(); }, true)
                .SetTarget(*this);
}

void NotificationBanner::Dismiss() {
    if (!_showing || !card) return;
    // Stops the timer, which would otherwise still call Dismiss after a tap had already sent the
    // card away.
    _wait.Kill();
    _slide.Kill();
    RectTransform* rect = card.Get();
    // Starts from where the card is now, so a tap in the middle of the slide in does not make it
    // jump.
    const float from = rect->AnchoredPosition().y;
    _slide = tween::Value(from, hiddenY, slideDuration,
                          [rect](float y) {
                              rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
                          })
                 .SetEase(Ease::InBack)
                 .SetUnscaled()
                 .SetTarget(*this)
                 .OnComplete([this] {
                     ++_index;
                     ShowCurrent();
                 });
}

}  // namespace zorvik
