/*
 * Runs the login rewards from two stored values, the next day's index and the date of the last
 * claim. CheckRewardsStatus compares them with the clock at start, on each tick of the main menu
 * and after a claim, then updates the texts and buttons. _isRewardReady holds the result of the
 * previous check, and the cards are rebuilt only when it changes. ClaimReward pays, stores both
 * values and checks again.
 */
#include "game/retention/login_rewards_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/services/localization.h"
#include "game/core/event_manager.h"
#include "game/core/player_pref_keys.h"
#include "game/retention/countdown_text.h"
#include "game/retention/main_menu.h"
#include "game/retention/retention_buttons.h"
#include "game/retention/retention_feedback.h"

namespace zorvik {

void LoginRewardsController::Awake() {
    CheckRewardsStatus();
    // CheckRewardsStatus builds cards only when readiness changes, and the flag starts false, so a
    // launch during the wait would show no cards without this call.
    CreateRewards();
    retention::OnClick(loginRewardsButton, this, &LoginRewardsController::Open);
    retention::OnClick(closeButton, this, &LoginRewardsController::Close);
    retention::OnClick(claimButton, this, &LoginRewardsController::ClaimReward);
    SetRewardEvent();
    gameObject.SetActive(false);
    // The ticks come from the menu, not from this object, so the menu button's countdown goes on
    // while the popup is switched off.
    if (MainMenu* menu = mainMenu.Get())
        menu->onMainMenuUpdatePerSecond.Subscribe(this,
                                                  &LoginRewardsController::CheckRewardsStatus);
}

void LoginRewardsController::OnDestroy() {
    if (MainMenu* menu = mainMenu.Get())
        menu->onMainMenuUpdatePerSecond.Unsubscribe(this,
                                                    &LoginRewardsController::CheckRewardsStatus);
}

void LoginRewardsController::Open() {
    // Only a real change from closed to open gives feedback; opening an open popup is silent.
    // Close does the same the other way round.
    if (!gameObject.IsActiveSelf()) retention::PopupOpened();
    gameObject.SetActive(true);
}

void LoginRewardsController::Close() {
    if (gameObject.IsActiveSelf()) retention::PopupClosed();
    gameObject.SetActive(false);
}

// A stored day outside the list (a damaged save) is held to it, so it never indexes past a card.
int LoginRewardsController::NextDay() const {
    // The upper bound is the number of cards, not the last index: with 7 cards a stored 9 becomes
    // 7, which means all claimed. Check IsAllClaimed before using the result as an index.
    return std::clamp(PlayerPrefKeys::GetLoginRewardsDay(), 0,
                      int(loginRewardsData.loginRewards.size()));
}

bool LoginRewardsController::IsAllClaimed() const {
    return NextDay() >= int(loginRewardsData.loginRewards.size());
}

double LoginRewardsController::PeriodSeconds() const {
    return double(loginRewardsData.hoursBetweenLoginRewards) * 3600.0;
}

double LoginRewardsController::SecondsSinceClaim() const {
    return (Clock::Now() - PlayerPrefKeys::GetLastLoginRewardClaimDate()).TotalSeconds();
}

double LoginRewardsController::SecondsToNextReward() const {
    // Day 0 has no earlier claim to wait for.
    if (IsAllClaimed() || NextDay() == 0) return 0;
    return std::max(0.0, PeriodSeconds() - SecondsSinceClaim());
}

// Shows one of three things in the popup: the claim button when ready, the note when all is
// claimed, otherwise the remaining time. Callers must not pass both flags as true.
void LoginRewardsController::ShowState(bool ready, bool allClaimed, const std::string& buttonText) {
    if (Text* label = loginRewardsButtonText.Get()) label->text = buttonText;
    if (RectTransform* rect = timeRemainingRect.Get())
        rect->gameObject.SetActive(!ready && !allClaimed);
    if (Button* button = claimButton.Get()) button->gameObject.SetActive(ready);
    if (Text* text = allRewardsClaimedText.Get()) text->gameObject.SetActive(allClaimed);
}

// Each outcome compares the old flag with the new state before storing it, so a tick that changes
// nothing only rewrites texts and visibility. With a 20-hour period and 5 hours gone, 72000 -
// 18000 = 54000 seconds go to CountdownText.
void LoginRewardsController::CheckRewardsStatus() {
    const double elapsed = SecondsSinceClaim();
    if (IsAllClaimed()) {
        // The last claim shows on its card too.
        if (_isRewardReady) CreateRewards();
        _isRewardReady = false;
        ShowState(false, true, "");
        return;
    }
    if (elapsed > PeriodSeconds() || NextDay() == 0) {
        if (!_isRewardReady) CreateRewards();
        _isRewardReady = true;
        ShowState(true, false, Localization::Translate("Ready", "Ready"));
        return;
    }
    const std::string text = CountdownText(PeriodSeconds() - elapsed);
    if (Text* label = timeRemainingText.Get()) label->text = text;
    // Reached with the flag still set right after a claim: the rebuild puts the tick on the
    // claimed card and moves the glow to the next.
    if (_isRewardReady) CreateRewards();
    _isRewardReady = false;
    ShowState(false, false, text);
}

void LoginRewardsController::CreateRewards() {
    if (RectTransform* parent = contentParent.Get()) {
        for (int i = parent->transform.ChildCount() - 1; i >= 0; --i) {
            GameObject& child = parent->transform.GetChild(i)->gameObject;
            // Off at once, gone at the end of the frame: the new cards alone are seen.
            child.SetActive(false);
            gameObject.scene.Destroy(child);
        }
    }
    _rewardItems.clear();
    if (!loginRewardItem || !contentParent) return;
    const int day = NextDay();
    const auto& rewards = loginRewardsData.loginRewards;
    for (int i = 0; i < int(rewards.size()); ++i) {
        LoginRewardItem& card = loginRewardItem.Instantiate(&contentParent->transform);
        _rewardItems.emplace_back(&card);
        // With day at 2, the first two cards are ticked and the third, labelled "Day 3", glows.
        // Once all are claimed, day equals the card count and no card glows.
        card.SetContent(rewards[std::size_t(i)], i + 1, i == day, false, i < day);
    }
}

void LoginRewardsController::ClaimReward() {
    // The claim button exists only while a card is ready; this also keeps a second press in the
    // same frame, or a call from elsewhere, from paying the same day twice.
    if (!_isRewardReady || IsAllClaimed()) return;
    const int day = NextDay();
    loginRewardsData.loginRewards[std::size_t(day)].GiveRewards();
    // Both values must be stored before CheckRewardsStatus, which reads them back; otherwise the
    // same day would still count as ready.
    PlayerPrefKeys::SetLastLoginRewardClaimDate(Clock::Now());
    PlayerPrefKeys::SetLoginRewardsDay(day + 1);
    CheckRewardsStatus();
    if (!IsAllClaimed()) EventManager::OnLoginRewardWhen(Vec3(24, 0, 0));
}

void LoginRewardsController::SetRewardEvent() {
    // No card left to announce.
    if (IsAllClaimed()) return;
    // Splits what is left of 24 hours into hours, minutes and seconds. Claimed 20000 seconds ago,
    // 66400 remain: 18 hours, then 1600 seconds, which make 26 minutes and 40 seconds.
    const double remaining = 86400.0 - SecondsSinceClaim();
    const double withinHour = std::fmod(remaining, 3600.0);
    EventManager::OnLoginRewardWhen(Vec3(float(std::trunc(remaining / 3600.0)),
                                         float(std::trunc(withinHour / 60.0)),
                                         float(std::trunc(std::fmod(withinHour, 60.0)))));
}

}  // namespace zorvik
