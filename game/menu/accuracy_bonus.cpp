/*
 * Runs the paid stop of the gauge. Open shows the pop-up and starts the widget, a tap on the stop
 * area is passed on as a touch, and the grade comes back through OnWidgetStop, which pays the gold
 * and stores the day. Availability is not kept in a member: it is worked out from the stored day,
 * and Refresh copies it to the button and its label.
 */
#include "game/menu/accuracy_bonus.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/clock.h"
#include "engine/core/time.h"
#include "engine/services/localization.h"
#include "engine/store/player_prefs.h"
#include "engine/tween/tween.h"
#include "game/economy/currency_manager.h"
#include "game/ui/extension_method.h"

namespace zorvik {

void AccuracyBonus::Awake() {
    if (openButton) {
        openButton->onClick.Subscribe(this, &AccuracyBonus::Open);
        ExtensionMethod::PlayButtonClickSound(*openButton);
    }
    if (stopArea) stopArea->onClick.Subscribe(this, &AccuracyBonus::Stop);
    if (widget) widget->OnWidgetStop.Subscribe(this, &AccuracyBonus::OnWidgetStop);
    Refresh();
}

void AccuracyBonus::OnDestroy() {
    if (widget) widget->OnWidgetStop.Unsubscribe(this, &AccuracyBonus::OnWidgetStop);
}

std::string AccuracyBonus::Today() {
    const DateTime now = Clock::Now();
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", now.Year(), now.Month(), now.Day());
    return text;
}

bool AccuracyBonus::IsAvailable() const {
    // Equality is tested, not order: only an entry for this very day closes the bonus.
    return PlayerPrefs::GetString(LastBonusDay) != Today();
}

int AccuracyBonus::RewardFor(int grade) const {
    // Grades 1 to 3 map to indices 0 to 2; a grade outside them takes the nearest end, so 0 pays
    // like 1 and 5 like 3.
    return rewards[std::size_t(std::clamp(grade, 1, 3) - 1)];
}

void AccuracyBonus::Open() {
    // The day is stored only at the stop, so the bonus still counts as available during the sweep;
    // the pop-up check keeps a second call from restarting it.
    if (!IsAvailable() || !widget || (popup && popup->IsActiveSelf())) return;
    if (popup) popup->SetActive(true);
    if (resultText) resultText->gameObject.SetActive(false);
    if (hintText) hintText->gameObject.SetActive(true);
    widget->StartWidget();
}

void AccuracyBonus::Stop() {
    // The widget drops touches once the needle has stopped, so taps while the result is up do not
    // pay again.
    if (widget) widget->OnTouch({0, 0, 0}, float(Time::RealTime()));
}

void AccuracyBonus::OnWidgetStop(int grade) {
    const int gold = RewardFor(grade);
    // The day is stored with the payment (the gold counter stores the gold as it hears of it), so
    // closing the game now keeps both.
    PlayerPrefs::SetString(LastBonusDay, Today());
    CurrencyManager::OnCurrencyEarned(CurrencySaveController::CurrencyType::Gold, Vec2{0.5f, 0.5f},
                                      CurrencyManager::RewardIconCount(gold), gold);
    if (resultText) {
        static constexpr const char* kGrades[] = {"Nice try!", "Good!", "Perfect!"};
        const char* phrase = kGrades[std::clamp(grade, 1, 3) - 1];
        resultText->text = Localization::Translate(phrase, phrase) + "\n+" + std::to_string(gold);
        resultText->gameObject.SetActive(true);
    }
    if (hintText) hintText->gameObject.SetActive(false);
    // Has to follow the storing of the day, which Refresh reads back to disable the button and
    // show "Tomorrow".
    Refresh();
    // Unscaled, because the widget keeps its slow motion for one more real second. At a time scale
    // of 0.01 that second would count as 0.01 s, and a result meant for 1.6 s would stay for about
    // 2.6 s.
    tween::DelayedCall(
        resultSeconds,
        [this] {
            if (popup) popup->SetActive(false);
        },
        /*unscaled=*/true)
        .SetTarget(*this);
}

void AccuracyBonus::Refresh() {
    const bool ready = IsAvailable();
    if (openButton) openButton->interactable = ready;
    if (openLabel) {
        const char* phrase = ready ? "Bonus" : "Tomorrow";
        openLabel->text = Localization::Translate(phrase, phrase);
    }
}

}  // namespace zorvik
