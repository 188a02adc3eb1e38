/*
 * Maps typed reads and writes onto the int, float and string entries of PlayerPrefs. Nothing is
 * cached here, so each getter asks the store again and each setter writes straight through. Some
 * getters also write: the coins and the dates store their default when there is no usable value,
 * and the level does the same inside LevelSaveData. The other getters return their default and
 * leave the store as it was. Mission values share one scheme, a key joined from the mission's id
 * and a suffix.
 */
#include "game/core/player_pref_keys.h"

#include <string>

#include "engine/services/localization.h"
#include "engine/store/player_prefs.h"
#include "game/core/level_save_data.h"

namespace zorvik {

namespace {

// The id is copied into a string first because the suffix is appended in place. An id of "m1" with
// "Progress" gives "m1Progress"; nothing separates the parts, so a joined key must not equal
// another key in use.
std::string MissionKey(std::string_view id, const char* suffix) {
    std::string key(id);
    key += suffix;
    return key;
}

int GetIntWritingDefault(const char* key, int defaultValue) {
    if (auto value = PlayerPrefs::FindInt(key)) return *value;
    PlayerPrefs::SetInt(key, defaultValue);
    return defaultValue;
}

// A date read back is the parsed text, so a default carries whole seconds like a stored one. A
// stored date that cannot be read starts a fresh wait from now: taken as absent, the wheel's date
// would hand out a free spin on every launch while its text stayed unreadable.
DateTime GetDateWritingDefault(const char* key, DateTime absentDefault) {
    if (auto text = PlayerPrefs::FindString(key))
        if (auto date = DateTime::ParseInvariant(*text)) return *date;
    // HasKey tells the two failures apart: a key that is present but gave no date takes now, a
    // missing key takes absentDefault. It has to be asked before SetString below, which creates
    // the key.
    const DateTime defaultValue = PlayerPrefs::HasKey(key) ? Clock::Now() : absentDefault;
    const std::string text = defaultValue.ToInvariantString();
    PlayerPrefs::SetString(key, text);
    // Returns what the next call will parse, so the first read and later ones do not differ by a
    // fraction of a second.
    return DateTime::ParseInvariant(text).value_or(defaultValue);
}

void SetDate(const char* key, DateTime dateTime) {
    PlayerPrefs::SetString(key, dateTime.ToInvariantString());
}

}  // namespace

bool PlayerPrefKeys::GetBool(std::string_view key, bool defaultValue) {
    // The default takes the same int form as a stored value. A stored 2 reads as false even when
    // the default is true.
    return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PlayerPrefKeys::SetBool(std::string_view key, bool value) {
    PlayerPrefs::SetInt(key, value ? 1 : 0);
}

bool PlayerPrefKeys::GetIsAudioEnabled() {
    return GetBool(IsAudioEnabled, true);
}
void PlayerPrefKeys::SetIsAudioEnabled(bool enabled) {
    SetBool(IsAudioEnabled, enabled);
}

int PlayerPrefKeys::GetLevel() {
    return LevelSaveData::GetLevel();
}
void PlayerPrefKeys::SetLevel(int level) {
    LevelSaveData::SetLevel(level);
}
int PlayerPrefKeys::IncreaseLevel() {
    // The stop at the largest int happens in LevelSaveData, and the number returned is already
    // stored.
    return LevelSaveData::IncreaseLevel();
}

int PlayerPrefKeys::GetCoin() {
    return GetIntWritingDefault(Coin, 0);
}
void PlayerPrefKeys::SetCoin(int coin) {
    PlayerPrefs::SetInt(Coin, coin);
}

bool PlayerPrefKeys::GetDidClaimRewardMultiplier() {
    return GetBool(DidClaimRewardMultiplier, false);
}
void PlayerPrefKeys::SetDidClaimRewardMultiplier(bool didClaim) {
    SetBool(DidClaimRewardMultiplier, didClaim);
}

int PlayerPrefKeys::GetBGMClipIndex() {
    return PlayerPrefs::GetInt(BGMClipIndex, 0);
}
void PlayerPrefKeys::SetBGMClipIndex(int index) {
    PlayerPrefs::SetInt(BGMClipIndex, index);
}

DateTime PlayerPrefKeys::GetLastWheelRewardDate() {
    // The three days count from the first read only: a first call on 10 March stores 7 March, and
    // later calls return that date instead of sliding along with the clock.
    return GetDateWritingDefault(LastWheelRewardDate, Clock::Now() - TimeSpan::FromDays(3));
}
void PlayerPrefKeys::SetLastWheelRewardDate(DateTime dateTime) {
    SetDate(LastWheelRewardDate, dateTime);
}

DateTime PlayerPrefKeys::GetLastLoginRewardClaimDate() {
    // Storing now on the first read fixes the start of the wait. Were it only returned, each call
    // would give a newer date and the elapsed time would never grow.
    return GetDateWritingDefault(LastLoginRewardClaimDate, Clock::Now());
}
void PlayerPrefKeys::SetLastLoginRewardClaimDate(DateTime dateTime) {
    SetDate(LastLoginRewardClaimDate, dateTime);
}

DateTime PlayerPrefKeys::GetLastDailyMissionsResetDate() {
    return GetDateWritingDefault(LastDailyMissionsResetDate, Clock::Now());
}
void PlayerPrefKeys::SetLastDailyMissionsResetDate(DateTime dateTime) {
    SetDate(LastDailyMissionsResetDate, dateTime);
}

float PlayerPrefKeys::GetMissionCompletionPercent(std::string_view id) {
    return PlayerPrefs::GetFloat(MissionKey(id, CompletionSuffix), 0.0f);
}
void PlayerPrefKeys::SetMissionCompletionPercent(std::string_view id, float percent) {
    PlayerPrefs::SetFloat(MissionKey(id, CompletionSuffix), percent);
}

bool PlayerPrefKeys::GetMissionCompleted(std::string_view id) {
    return GetBool(MissionKey(id, CompletedSuffix), false);
}
void PlayerPrefKeys::SetMissionCompleted(std::string_view id, bool completed) {
    SetBool(MissionKey(id, CompletedSuffix), completed);
}

std::optional<int> PlayerPrefKeys::FindMissionProgress(std::string_view id) {
    // FindInt keeps a stored 0 apart from no count at all, which GetInt with a default of 0 would
    // merge.
    return PlayerPrefs::FindInt(MissionKey(id, ProgressSuffix));
}
void PlayerPrefKeys::SetMissionProgress(std::string_view id, int units) {
    PlayerPrefs::SetInt(MissionKey(id, ProgressSuffix), units);
}

bool PlayerPrefKeys::GetMainMissionRewardClaimed() {
    return GetBool(MainMissionRewardClaimed, false);
}
void PlayerPrefKeys::SetMainMissionRewardClaimed(bool claimed) {
    SetBool(MainMissionRewardClaimed, claimed);
}

int PlayerPrefKeys::GetLoginRewardsDay() {
    return PlayerPrefs::GetInt(LoginRewardsDay, 0);
}
void PlayerPrefKeys::SetLoginRewardsDay(int day) {
    PlayerPrefs::SetInt(LoginRewardsDay, day);
}

int PlayerPrefKeys::GetSelectedCountry() {
    return PlayerPrefs::GetInt(SelectedCountryIndex, 0);
}
void PlayerPrefKeys::SetSelectedCountry(int index) {
    PlayerPrefs::SetInt(SelectedCountryIndex, index);
}

std::string PlayerPrefKeys::GetPlayerName() {
    // Only a failed lookup leads to the translation; a name that is found is returned unchecked.
    if (auto name = PlayerPrefs::FindString(PlayerName)) return *name;
    return Localization::Translate("You", "You");
}
void PlayerPrefKeys::SetPlayerName(std::string_view playerName) {
    PlayerPrefs::SetString(PlayerName, playerName);
}

int PlayerPrefKeys::GetSelectedIcon() {
    return PlayerPrefs::GetInt(SelectedIconIndex, 0);
}
void PlayerPrefKeys::SetSelectedIcon(int index) {
    PlayerPrefs::SetInt(SelectedIconIndex, index);
}

void PlayerPrefKeys::ResetGameData() {
    // The next reads start over from the defaults: level 1, no coins, a wheel date three days
    // back.
    PlayerPrefs::DeleteAll();
}

}  // namespace zorvik
