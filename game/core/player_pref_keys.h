#pragma once
// Typed access to every preference the game keeps: settings, timers, mission progress, the
// login-reward day and the profile. Features never spell these keys themselves.
//
// Booleans are ints, true only when the stored int is 1. Dates are text of the local wall clock in
// the invariant form "MM/dd/yyyy HH:mm:ss", so they carry whole seconds only; a stored date that
// cannot be read is replaced by now. Setters store what they are given, unchecked.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/clock.h"

namespace zorvik {

class PlayerPrefKeys {
public:
    static constexpr const char* IsVibrationEnabled = "IsVibrationEnabled";
    static constexpr const char* IsAudioEnabled = "IsAudioEnabled";
    static constexpr const char* IsColorSymbolsEnabled = "IsColorSymbolsEnabled";
    static constexpr const char* Level = "Level";
    static constexpr const char* Coin = "Coin";
    static constexpr const char* DidClaimRewardMultiplier = "DidClaimRewardMultiplier";
    static constexpr const char* BGMClipIndex = "BGMClipIndex";
    static constexpr const char* LastWheelRewardDate = "LastWheelRewardDate";
    static constexpr const char* LastLoginRewardClaimDate = "LastLoginRewardClaimDate";
    static constexpr const char* LastDailyMissionsResetDate = "LastDailyMissionsResetDate";
    static constexpr const char* MainMissionRewardClaimed = "MainMissionRewardClaimed";
    static constexpr const char* LoginRewardsDay = "LoginRewardsDay";
    static constexpr const char* SelectedCountryIndex = "SelectedCountryIndex";
    static constexpr const char* PlayerName = "PlayerName";
    static constexpr const char* SelectedIconIndex = "SelectedIconIndex";
    // A mission's keys are its id followed by one of these.
    static constexpr const char* CompletionSuffix = "Completion";
    static constexpr const char* CompletedSuffix = "Completed";
    // The whole units counted towards a mission's target, kept beside the fraction so that a
    // step too small to move the fraction is not lost.
    static constexpr const char* ProgressSuffix = "Progress";

    static bool GetIsAudioEnabled();
    static void SetIsAudioEnabled(bool enabled);

    // The same key and rules as LevelSaveData, which the features use.
    static int GetLevel();
    static void SetLevel(int level);
    static int IncreaseLevel();

    // 0 on first use, which is stored.
    static int GetCoin();
    static void SetCoin(int coin);

    static bool GetDidClaimRewardMultiplier();
    static void SetDidClaimRewardMultiplier(bool didClaim);

    static int GetBGMClipIndex();
    static void SetBGMClipIndex(int index);

    // On first use the wheel's date is three days before now, so the first free spin is ready.
    static DateTime GetLastWheelRewardDate();
    static void SetLastWheelRewardDate(DateTime dateTime);
    // On first use now, which is stored.
    static DateTime GetLastLoginRewardClaimDate();
    static void SetLastLoginRewardClaimDate(DateTime dateTime);
    static DateTime GetLastDailyMissionsResetDate();
    static void SetLastDailyMissionsResetDate(DateTime dateTime);

    static float GetMissionCompletionPercent(std::string_view id);
    static void SetMissionCompletionPercent(std::string_view id, float percent);
    static bool GetMissionCompleted(std::string_view id);
    static void SetMissionCompleted(std::string_view id, bool completed);
    // Nothing when no unit count was ever stored (a save from before the count was kept).
    static std::optional<int> FindMissionProgress(std::string_view id);
    static void SetMissionProgress(std::string_view id, int units);

    static bool GetMainMissionRewardClaimed();
    static void SetMainMissionRewardClaimed(bool claimed);

    static int GetLoginRewardsDay();
    static void SetLoginRewardsDay(int day);

    static int GetSelectedCountry();
    static void SetSelectedCountry(int index);

    // Without a stored name, the current language's "You"; that default is never stored, so it
    // follows the language.
    static std::string GetPlayerName();
    static void SetPlayerName(std::string_view playerName);

    static int GetSelectedIcon();
    static void SetSelectedIcon(int index);

    // Deletes every preference of the game (and of anything else that keeps keys in the store).
    static void ResetGameData();

    // The stored boolean convention, for the owners of other boolean keys.
    static bool GetBool(std::string_view key, bool defaultValue);
    static void SetBool(std::string_view key, bool value);
};

}  // namespace zorvik
