/*
 * Keeps a mission's progress as two stored values, a unit count and a fraction, next to a claimed
 * flag, all keyed by the id made of type and target. Both update methods limit their input and end
 * in Store, which writes the pair and then raises the event. Completion is read from the fraction
 * alone, so count and fraction have to reach the target together.
 */
#include "game/retention/daily_mission.h"

#include <algorithm>
#include <cmath>

#include "game/core/player_pref_keys.h"
#include "game/economy/currency_manager.h"
#include "game/retention/retention_feedback.h"

namespace zorvik {

namespace {

// The fraction of `units` out of `target`, which reads as 1 only when the target is reached: in
// single precision 99,999,999 of 100,000,000 would round up to a finished mission.
float FractionOf(int units, int target) {
    if (units >= target) return 1.0f;
    const float fraction = float(double(units) / double(target));
    return std::min(fraction, std::nextafter(1.0f, 0.0f));
}

}  // namespace

std::string DailyMission::id() const {
    return std::string(NameOf(missionType)) + std::to_string(amount);
}

float DailyMission::completionPercent() const {
    return PlayerPrefKeys::GetMissionCompletionPercent(id());
}

bool DailyMission::missionCompleted() const {
    return PlayerPrefKeys::GetMissionCompleted(id());
}

int DailyMission::progressUnits() const {
    if (auto units = PlayerPrefKeys::FindMissionProgress(id()))
        return std::clamp(*units, 0, amount);
    const float fraction = std::clamp(completionPercent(), 0.0f, 1.0f);
    // Rounded, not cut: 0.7 in single precision lies just under 0.7, so of 10 units it gives
    // 6.9999999, which must count as 7.
    return int(std::lround(double(fraction) * double(amount)));
}

void DailyMission::UpdateProgressionAmount(int added) {
    if (amount <= 0) return;
    // Added in 64 bits, so that a large gain cannot overflow before it is limited. At 4 of 5,
    // adding 3 stores 5; a negative amount stops at 0.
    const long long units = std::clamp<long long>(progressUnits() + (long long)added, 0, amount);
    // An unchanged count needs no write, unless the save holds only a fraction: then the count is
    // stored for the first time.
    if (int(units) == progressUnits() && PlayerPrefKeys::FindMissionProgress(id())) return;
    Store(int(units), FractionOf(int(units), amount));
}

void DailyMission::UpdateProgressionPercent(float percent) {
    if (std::isnan(percent) || std::abs(completionPercent() - percent) < 0.0001f) return;
    const float fraction = std::clamp(percent, 0.0f, 1.0f);
    // Cut down, so that the full count comes only with a fraction of 1: 0.99 of 5 stores 4 units.
    const int units =
        fraction >= 1 ? amount : int(std::floor(double(fraction) * double(std::max(amount, 0))));
    Store(units, fraction);
}

// Writes both values before raising the event, so that a listener reading them back finds a
// matching pair. The claimed flag is left alone.
void DailyMission::Store(int units, float fraction) {
    const std::string key = id();
    PlayerPrefKeys::SetMissionProgress(key, units);
    PlayerPrefKeys::SetMissionCompletionPercent(key, fraction);
    OnMissionDataUpdated.Raise(key);
}

void DailyMission::ResetProgression() {
    const std::string key = id();
    PlayerPrefKeys::SetMissionProgress(key, 0);
    PlayerPrefKeys::SetMissionCompletionPercent(key, 0);
    PlayerPrefKeys::SetMissionCompleted(key, false);
    OnMissionDataUpdated.Raise(key);
}

void DailyMission::CompleteMission() {
    if (!isComplete() || missionCompleted()) return;
    // Marked before the payout's listeners run, so that nothing they do can claim it again.
    PlayerPrefKeys::SetMissionCompleted(id(), true);
    GiveRewards();
    OnMissionDataUpdated.Raise(id());
    // The controller recounts the claimed missions on this event, so the flag has to be stored by
    // now.
    OnMissionCompleted.Raise();
}

void DailyMission::GiveRewards() const {
    PayReward(reward);
}

void DailyMission::PayReward(const MissionReward& reward) {
    const auto currency = reward.type == MissionReward::RewardType::Gem
                              ? CurrencySaveController::CurrencyType::Gem
                              : CurrencySaveController::CurrencyType::Gold;
    // Set just for the length of the earn call: CountGold in the controller drops gold that
    // arrives meanwhile, or a gold reward would advance the EarnGold missions.
    _payingReward = true;
    CurrencyManager::OnCurrencyEarned(
        currency, Vec2(0.5f, 0.5f), CurrencyManager::RewardIconCount(reward.amount), reward.amount);
    _payingReward = false;
    retention::RewardPaid();
}

}  // namespace zorvik
