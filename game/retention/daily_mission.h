#pragma once
// One daily mission as a designer authors it (complete a number of levels, earn an amount of
// gold), with its progress and claim kept in the preference store under its id. Two missions of
// the same type and target share that state.

#include <array>
#include <string>

#include "engine/core/event.h"
#include "game/util/enum_names.h"

namespace zorvik {

struct DailyMission {
    enum class MissionType { CompleteLevels = 0, EarnGold = 1 };

    struct MissionReward {
        enum class RewardType { Gem = 0, Gold = 1 };
        int amount = 0;
        RewardType type = RewardType::Gold;
        // The icon's name in the sprite atlas.
        std::string sprite;
        friend bool operator==(const MissionReward&, const MissionReward&) = default;
    };

    MissionType missionType = MissionType::CompleteLevels;
    // Phrase names in the localization tables, each also its own fallback text.
    std::string title;
    std::string preDescription;
    int amount = 1;  // the target; a positive number
    std::string postDescription;
    MissionReward reward;

    // A mission's stored state changed (its id).
    static inline Event<std::string> OnMissionDataUpdated;
    // A mission's reward was claimed.
    static inline Event<> OnMissionCompleted;

    // The type's name and the target: "CompleteLevels5".
    std::string id() const;
    // The stored fraction of the target reached, 0 to 1.
    float completionPercent() const;
    bool isComplete() const { return completionPercent() >= 1; }
    // The reward was claimed (not merely earned).
    bool missionCompleted() const;
    // Whole units counted so far (from the fraction for a save that kept no count).
    int progressUnits() const;

    // Adds `amount` units. Every unit counts, however small a part of the target it is.
    void UpdateProgressionAmount(int amount);
    // Sets the fraction; a change below 0.0001 is not worth a write and is left out.
    void UpdateProgressionPercent(float percent);
    void ResetProgression();
    // The claim: pays the reward and marks it claimed, once, and only for a reached target.
    void CompleteMission();
    void GiveRewards() const;

    // True while a mission's own reward is being paid: that gold is not "earned" for missions.
    static bool IsPayingReward() { return _payingReward; }
    // Pays `reward` with a burst from the screen centre, marked as a mission's own reward.
    static void PayReward(const MissionReward& reward);

    friend bool operator==(const DailyMission&, const DailyMission&) = default;

private:
    void Store(int units, float fraction);

    static inline bool _payingReward = false;
};

template <>
struct EnumNames<DailyMission::MissionType> {
    using T = DailyMission::MissionType;
    static constexpr std::array<EnumName<T>, 2> entries{
        {{"CompleteLevels", T::CompleteLevels}, {"EarnGold", T::EarnGold}}};
};

template <>
struct EnumNames<DailyMission::MissionReward::RewardType> {
    using T = DailyMission::MissionReward::RewardType;
    static constexpr std::array<EnumName<T>, 2> entries{{{"Gem", T::Gem}, {"Gold", T::Gold}}};
};

}  // namespace zorvik
