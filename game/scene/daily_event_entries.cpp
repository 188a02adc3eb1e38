/*
 * Turns the login, wheel and mission controllers into rows of an event panel. A row is given three
 * callbacks: one works out its status text when asked, one opens the controller's popup, and one
 * tells whether the feature is still there. The callbacks hold Ref handles and test them before
 * use, so a row whose controller has gone shows an empty status and ignores its button. A
 * controller that is null when the rows are added gets no row.
 */
#include "game/scene/daily_event_entries.h"

#include "engine/core/game_object.h"
#include "engine/services/localization.h"
#include "game/menu/bottom_menu_builder.h"
#include "game/retention/countdown_text.h"
#include "game/retention/daily_missions_controller.h"
#include "game/retention/login_rewards_controller.h"
#include "game/retention/wheel_controller.h"

namespace zorvik {

namespace {

std::string Say(const char* phrase, Localization::Tokens tokens = {}) {
    return Localization::Translate(phrase, phrase, tokens);
}

// The feature is there while the switches left its menu button in place.
std::function<bool()> WhileThere(GameObject* button) {
    const Ref<GameObject> kept = button;
    return [kept] {
        const GameObject* b = kept.Get();
        // A null button gives false as well, so a feature built without a menu button counts as
        // absent.
        return b && b->IsActiveSelf();
    };
}

EventEntry::Status LoginStatus(const LoginRewardsController& login) {
    if (login.IsAllClaimed()) return {Say("All rewards claimed")};
    // The finished calendar is ruled out first, so NextDay() is read just while a reward waits. It
    // counts from zero for display: 0 is shown as "Day 1".
    if (login.IsRewardClaimable())
        return {Say("Day {day} is ready!", {{"day", std::to_string(login.NextDay() + 1)}}), true};
    return {Say("Next reward in {time}", {{"time", CountdownText(login.SecondsToNextReward())}})};
}

EventEntry::Status WheelStatus(const WheelController& wheel) {
    if (wheel.IsFreeSpinReady()) return {Say("Free spin ready!"), true};
    return {Say("Free spin in {time}", {{"time", CountdownText(wheel.SecondsToFreeSpin())}})};
}

EventEntry::Status MissionsStatus(const DailyMissionsController& missions) {
    const auto& all = missions.missionsData.missions;
    int done = 0;
    for (const DailyMission& mission : all) done += mission.isComplete() ? 1 : 0;
    // The cast keeps the fraction that integer division would drop: 2 of 3 done gives about 0.67,
    // not 0. An empty list gives 0 instead of dividing by zero.
    const float progress = all.empty() ? 0 : float(done) / float(all.size());
    const int claimable = missions.ClaimableCount();
    // A waiting reward takes the place of the countdown text, but the progress is passed on in
    // both cases.
    if (claimable > 0)
        return {Say("{count} to claim!", {{"count", std::to_string(claimable)}}), true, progress};
    return {Say("{done} of {all} done, new in {time}",
                {{"done", std::to_string(done)},
                 {"all", std::to_string(all.size())},
                 {"time", CountdownText(missions.SecondsToReset())}}),
            false, progress};
}

}  // namespace

void AddDailyEventEntries(EventPanel& events, const Retention& retention) {
    if (LoginRewardsController* login = retention.loginRewards) {
        const Ref<LoginRewardsController> at = login;
        AddEventEntry(
            events, "calendar", "Login Rewards",
            [at] { return at ? LoginStatus(*at) : EventEntry::Status{}; },
            [at] {
                if (at) at->Open();
            },
            WhileThere(retention.loginRewardsButton));
    }
    if (WheelController* wheel = retention.wheel) {
        const Ref<WheelController> at = wheel;
        AddEventEntry(
            events, "wheel", "Wheel of Fortune",
            [at] { return at ? WheelStatus(*at) : EventEntry::Status{}; },
            [at] {
                if (at) at->Open();
            },
            WhileThere(retention.wheelButton));
    }
    if (DailyMissionsController* missions = retention.dailyMissions) {
        const Ref<DailyMissionsController> at = missions;
        AddEventEntry(
            events, "missions", "Daily Missions",
            [at] { return at ? MissionsStatus(*at) : EventEntry::Status{}; },
            [at] {
                if (at) at->Open();
            },
            WhileThere(retention.dailyMissionsButton));
    }
}

}  // namespace zorvik
