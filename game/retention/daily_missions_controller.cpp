/*
 * Runs the whole set of missions against one stored reset date. Won levels and gold gains arrive
 * as events and go through ProgressOnMission to the missions of that type, which store their own
 * state. A claim made in a row comes back as OnMissionCompleted and refreshes the main reward,
 * which has a stored claimed flag of its own. The reset is checked on the menu's ticker and also
 * before progress is counted, so whichever comes first starts the new period.
 */
#include "game/retention/daily_missions_controller.h"

#include <algorithm>
#include <set>

#include "engine/core/game_object.h"
#include "engine/ui/sprite_atlas.h"
#include "game/core/event_manager.h"
#include "game/core/player_pref_keys.h"
#include "game/economy/currency_controller.h"
#include "game/retention/countdown_text.h"
#include "game/retention/main_menu.h"
#include "game/retention/retention_buttons.h"
#include "game/retention/retention_feedback.h"

namespace zorvik {

using CurrencyType = CurrencySaveController::CurrencyType;

void DailyMissionsController::Awake() {
    CreateMissions();
    retention::OnClick(dailyMissionsButton, this, &DailyMissionsController::Open);
    retention::OnClick(closeButton, this, &DailyMissionsController::Close);
    retention::OnClick(mainRewardClaimButton, this, &DailyMissionsController::ClaimMainReward);
    // The popup starts closed. The event bindings are made once here and last until OnDestroy,
    // rather than following the popup as it opens and closes, because progress has to count while
    // it is hidden.
    gameObject.SetActive(false);
    // Without a menu there is no ticker to refresh the countdown, but a due reset still happens
    // when progress is next reported.
    if (MainMenu* menu = mainMenu.Get())
        menu->onMainMenuUpdatePerSecond.Subscribe(this, &DailyMissionsController::UpdateMissions);
    DailyMission::OnMissionCompleted.Subscribe(this, &DailyMissionsController::SetMainReward);
    EventManager::GameplayFinished.Subscribe(this, &DailyMissionsController::OnGameplayFinished);
    CurrencyController::OnCurrencyAdded.Subscribe(this, &DailyMissionsController::CountGold);
}

void DailyMissionsController::OnDestroy() {
    if (MainMenu* menu = mainMenu.Get())
        menu->onMainMenuUpdatePerSecond.Unsubscribe(this, &DailyMissionsController::UpdateMissions);
    DailyMission::OnMissionCompleted.UnsubscribeAll(this);
    EventManager::GameplayFinished.UnsubscribeAll(this);
    CurrencyController::OnCurrencyAdded.UnsubscribeAll(this);
}

void DailyMissionsController::CreateMissions() {
    // Rows and missions are paired by index up to the shorter list. A mission beyond the last row
    // is not shown, yet it still gathers progress and still counts towards the main reward.
    const std::size_t rows = std::min(missionsData.missions.size(), missionItems.size());
    for (std::size_t i = 0; i < rows; ++i)
        if (DailyMissionItem* item = missionItems[i].Get()) item->SetItem(missionsData.missions[i]);
    for (std::size_t i = rows; i < missionItems.size(); ++i)
        if (DailyMissionItem* item = missionItems[i].Get()) item->gameObject.SetActive(false);
    SetMainReward();
}

void DailyMissionsController::Open() {
    // Asked before the state changes, so that opening a popup already open does not report it a
    // second time; Close does the same.
    if (!gameObject.IsActiveSelf()) retention::PopupOpened();
    gameObject.SetActive(true);
}

void DailyMissionsController::Close() {
    if (gameObject.IsActiveSelf()) retention::PopupClosed();
    gameObject.SetActive(false);
}

double DailyMissionsController::PeriodSeconds() const {
    return double(missionsData.hoursBetweenDailyMissionsResets) * 3600.0;
}

bool DailyMissionsController::ResetIfDue() {
    const double elapsed =
        (Clock::Now() - PlayerPrefKeys::GetLastDailyMissionsResetDate()).TotalSeconds();
    // Exactly at the end the period still holds: with 20 hours, 72,000 seconds do not reset and
    // anything above does. A clock set back makes the elapsed time negative, which does not reset
    // either.
    if (elapsed <= PeriodSeconds()) return false;
    // The next period runs from now, not from when this one was due.
    PlayerPrefKeys::SetLastDailyMissionsResetDate(Clock::Now());
    // The new date is stored before this, so a listener that reports progress during the reset
    // finds nothing due and does not start another one.
    ResetMissions();
    OnDailyMissionsReset.Raise();
    return true;
}

double DailyMissionsController::SecondsToReset() const {
    const double elapsed =
        (Clock::Now() - PlayerPrefKeys::GetLastDailyMissionsResetDate()).TotalSeconds();
    // Limited only from below. With the clock an hour behind the stored date, a 20-hour period
    // shows 21 hours left.
    return std::max(0.0, PeriodSeconds() - elapsed);
}

void DailyMissionsController::UpdateMissions() {
    // After a reset the stored date is now, so the full period is left.
    ResetIfDue();
    const std::string text = CountdownText(SecondsToReset());
    if (Text* label = timeRemainingText.Get()) label->text = text;
    if (Text* label = dailyMissionsButtonText.Get()) label->text = text;
}

void DailyMissionsController::ResetMissions() {
    for (DailyMission& mission : missionsData.missions) mission.ResetProgression();
    PlayerPrefKeys::SetMainMissionRewardClaimed(false);
    // Comes after the missions and the flag are cleared, since it draws from both.
    SetMainReward();
}

namespace {

// Counts entries, not ids: of three missions where two share an id, claiming that one reads 2/3.
// The total counts entries too, so the full count can still be reached.
long ClaimedCount(const std::vector<DailyMission>& missions) {
    return std::count_if(missions.begin(), missions.end(),
                         [](const DailyMission& m) { return m.missionCompleted(); });
}

float ClaimedFraction(const std::vector<DailyMission>& missions) {
    // Besides avoiding a division by zero, this keeps the main reward from being claimable when
    // there are no missions.
    if (missions.empty()) return 0;
    return float(ClaimedCount(missions)) / float(missions.size());
}

}  // namespace

bool DailyMissionsController::IsMainRewardClaimable() const {
    return ClaimedFraction(missionsData.missions) >= 1 &&
           !PlayerPrefKeys::GetMainMissionRewardClaimed();
}

// The main reward and the missions never add up: it is claimable only when every mission is
// claimed, and then the loop finds none. Otherwise the result is the number of missions waiting.
int DailyMissionsController::ClaimableCount() const {
    std::set<std::string> seen;
    int count = IsMainRewardClaimable() ? 1 : 0;
    // Missions sharing an id also share one claim, so only the first of them is counted. The
    // insert stands first in the condition so that each id is noted whatever its state.
    for (const DailyMission& mission : missionsData.missions)
        if (seen.insert(mission.id()).second && mission.isComplete() && !mission.missionCompleted())
            ++count;
    return count;
}

void DailyMissionsController::SetMainReward() {
    const float fraction = ClaimedFraction(missionsData.missions);
    const bool claimed = PlayerPrefKeys::GetMainMissionRewardClaimed();
    const DailyMission::MissionReward& reward = missionsData.mainReward;
    if (Slider* slider = mainRewardSlider.Get()) slider->SetValueWithoutNotify(fraction);
    if (Text* count = mainRewardProgressText.Get())
        count->text = std::to_string(ClaimedCount(missionsData.missions)) + "/" +
                      std::to_string(missionsData.missions.size());
    if (Text* amount = mainRewardAmountText.Get()) amount->text = std::to_string(reward.amount);
    if (Image* icon = mainRewardImage.Get())
        icon->sprite = SpriteAtlas::Default().Find(reward.sprite);
    if (Image* mark = mainRewardClaimedImage.Get()) mark->gameObject.SetActive(claimed);
    // The button needs every mission claimed, not merely completed, the same condition that
    // ClaimMainReward checks again on the click.
    if (Button* button = mainRewardClaimButton.Get())
        button->gameObject.SetActive(fraction >= 1 && !claimed);
    if (Image* background = mainRewardBG.Get())
        background->color = claimed ? mainRewardDeactiveColor : mainRewardActiveColor;
}

void DailyMissionsController::ClaimMainReward() {
    if (!IsMainRewardClaimable()) return;
    // Marked before the payout, so that a second claim made while the reward is being paid is
    // turned away.
    PlayerPrefKeys::SetMainMissionRewardClaimed(true);
    // Paid as a mission's own reward, so main-reward gold does not advance the EarnGold missions.
    DailyMission::PayReward(missionsData.mainReward);
    SetMainReward();
}

void DailyMissionsController::ProgressOnMission(DailyMission::MissionType type, int amount) {
    // Progress made after the period ended belongs to the new period, not to the one about to be
    // wiped at the next tick.
    ResetIfDue();
    // Without this set, one won level would add 2 units to the shared count of two missions with
    // the same type and target.
    std::set<std::string> counted;
    bool any = false;
    for (DailyMission& mission : missionsData.missions) {
        if (mission.missionType != type) continue;
        any = true;
        // Missions of one type and target share their stored state: count it once.
        if (counted.insert(mission.id()).second) mission.UpdateProgressionAmount(amount);
    }
    // Raised once, after all the missions are updated, and even if their counts were already full;
    // not raised when the set has no mission of this type.
    if (any) OnMissionProgress.Raise(type);
}

void DailyMissionsController::ProgressOnMission(DailyMission::MissionType type, float percent) {
    ResetIfDue();
    bool any = false;
    for (DailyMission& mission : missionsData.missions) {
        if (mission.missionType != type) continue;
        any = true;
        // Needs no check for shared ids: this sets the fraction instead of adding to it, so a
        // second pass leaves the same value.
        mission.UpdateProgressionPercent(percent);
    }
    if (any) OnMissionProgress.Raise(type);
}

void DailyMissionsController::OnGameplayFinished(bool won) {
    if (won) ProgressOnMission(DailyMission::MissionType::CompleteLevels, 1);
}

void DailyMissionsController::CountGold(CurrencyType type, int amount) {
    // Spending has to be stopped here, because UpdateProgressionAmount accepts negative amounts
    // and would take units off.
    if (type != CurrencyType::Gold || amount <= 0 || DailyMission::IsPayingReward()) return;
    ProgressOnMission(DailyMission::MissionType::EarnGold, amount);
}

}  // namespace zorvik
