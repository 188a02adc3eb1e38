#pragma once
// The daily-missions popup: fills its rows from the authored missions, counts the player's
// progress (won levels, gold earned), pays the main reward for claiming every mission, and resets
// the whole set once the authored number of hours has passed since the last reset. The time left
// shows in the popup and on the menu button that opens it, refreshed by the main page's ticker.
//
// Gold earned means every gain the gold counter stores (the won level's gold, the multiplier's
// extra, the login-reward and wheel gold); the missions' own gold rewards do not count towards a
// mission, and spending takes nothing off.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/economy/currency_save_controller.h"
#include "game/retention/daily_mission_item.h"
#include "game/retention/daily_missions_data.h"

namespace zorvik {

class MainMenu;

class DailyMissionsController : public Component {
public:
    Ref<MainMenu> mainMenu;
    DailyMissionsData missionsData;
    Ref<Button> dailyMissionsButton;
    Ref<Button> closeButton;
    Ref<Text> timeRemainingText;
    Ref<Text> dailyMissionsButtonText;
    // One pre-placed row per mission, in the same order.
    std::vector<Ref<DailyMissionItem>> missionItems;
    Ref<Button> mainRewardClaimButton;
    Ref<Slider> mainRewardSlider;
    Ref<Image> mainRewardImage;
    Ref<Image> mainRewardClaimedImage;
    Ref<Image> mainRewardBG;
    Ref<Text> mainRewardAmountText;
    // "claimed/all" on the main reward's bar, like each mission's count on its own bar.
    Ref<Text> mainRewardProgressText;
    Rgba mainRewardActiveColor = Rgba::White();
    Rgba mainRewardDeactiveColor{0.8f, 0.8f, 0.8f, 1};

    // Progress was reported for a mission type.
    static inline Event<DailyMission::MissionType> OnMissionProgress;
    static inline Event<> OnDailyMissionsReset;

    void CreateMissions();
    // The ticker's step: resets when the period is over and shows the time left.
    void UpdateMissions();
    void ResetMissions();
    void SetMainReward();
    void ClaimMainReward();
    void ProgressOnMission(DailyMission::MissionType type, int amount);
    void ProgressOnMission(DailyMission::MissionType type, float percent);

    void Open();
    void Close();

    // For other screens: seconds to the next reset (never below 0), rewards waiting for a claim.
    double SecondsToReset() const;
    int ClaimableCount() const;
    bool IsMainRewardClaimable() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    double PeriodSeconds() const;
    // Resets if the period is over; true when it did.
    bool ResetIfDue();
    void OnGameplayFinished(bool won);
    void CountGold(CurrencySaveController::CurrencyType type, int amount);
};

}  // namespace zorvik
