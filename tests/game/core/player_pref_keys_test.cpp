/*
 * Pins down what the preference accessors return, which keys and types they use, and which of them
 * write to the store while merely reading. Values are set through PlayerPrefKeys and read back
 * through PlayerPrefs, or the other way round, so that an accessor cannot agree with its own
 * mistake. The store, the clock and the language are global, so the fixture sets them before each
 * test and puts them back afterwards. Date results depend on the clock standing still at one known
 * moment.
 */
#include "game/core/player_pref_keys.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "engine/services/localization.h"
#include "engine/store/player_prefs.h"
#include "engine/store/store.h"
#include "game/core/level_save_data.h"

namespace zorvik {
namespace {

// The 789 ms are there to be lost: a date that still carried them would differ from the
// whole-second values expected below.
const DateTime kNow = DateTime::Make(2025, 3, 9, 14, 5, 6, 789);

class PlayerPrefKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        Store::OpenInMemory();
        Clock::Set(kNow);
        Localization::Reset();
    }
    void TearDown() override {
        Store::Close();
        Clock::UseSystem();
        Localization::Reset();
    }
};

using Stored = std::variant<std::monostate, int, float, std::string>;

// Tries each type in turn, which works because a typed lookup finds nothing when the value has
// another type. The result therefore shows the type as well as the value, and monostate means that
// no int, float or string is stored.
Stored StoredUnder(const std::string& key) {
    if (auto v = PlayerPrefs::FindInt(key)) return *v;
    if (auto v = PlayerPrefs::FindFloat(key)) return *v;
    if (auto v = PlayerPrefs::FindString(key)) return *v;
    return std::monostate{};
}

// What each accessor gives on a fresh install and what it leaves in the store.
TEST_F(PlayerPrefKeysTest, FreshInstallDefaultsAndFirstReadWrites) {
    using P = PlayerPrefKeys;
    const DateTime nowWhole = DateTime::Make(2025, 3, 9, 14, 5, 6);
    // A missing wheel date reads as three days before now, unlike the other two dates, which read
    // as now.
    const DateTime threeDaysAgo = DateTime::Make(2025, 3, 6, 14, 5, 6);
    struct Case {
        std::string key;
        std::function<std::string()> read;  // the accessor's result as text
        std::string expected;
        Stored storedAfter;
    };
    auto text = [](auto value) { return ::testing::PrintToString(value); };
    // The text form stops at seconds, so the milliseconds are added by hand: the expected result
    // ends in ".0", and an accessor that kept the clock's fraction would end in ".789".
    auto date = [](DateTime d) {
        return d.ToInvariantString() + "." + std::to_string(d.Millisecond());
    };
    // An empty last entry means that the read leaves nothing behind. The level, the coins and the
    // three dates are stored by their first read; the other defaults are worked out again each
    // time.
    const Case cases[] = {
        {"IsVibrationEnabled",
         [&] { return text(P::GetBool(P::IsVibrationEnabled, true)); },
         "true",
         {}},
        {"IsAudioEnabled", [&] { return text(P::GetIsAudioEnabled()); }, "true", {}},
        {"Level", [&] { return text(P::GetLevel()); }, "1", 1},
        {"Level", [&] { return text(LevelSaveData::GetLevel()); }, "1", 1},
        {"Coin", [&] { return text(P::GetCoin()); }, "0", 0},
        {"DidClaimRewardMultiplier",
         [&] { return text(P::GetDidClaimRewardMultiplier()); },
         "false",
         {}},
        {"BGMClipIndex", [&] { return text(P::GetBGMClipIndex()); }, "0", {}},
        {"LastWheelRewardDate", [&] { return date(P::GetLastWheelRewardDate()); },
         date(threeDaysAgo), "03/06/2025 14:05:06"},
        {"LastLoginRewardClaimDate", [&] { return date(P::GetLastLoginRewardClaimDate()); },
         date(nowWhole), "03/09/2025 14:05:06"},
        {"LastDailyMissionsResetDate", [&] { return date(P::GetLastDailyMissionsResetDate()); },
         date(nowWhole), "03/09/2025 14:05:06"},
        {"CompleteLevels5Completion",
         [&] { return text(P::GetMissionCompletionPercent("CompleteLevels5")); },
         "0",
         {}},
        {"CompleteLevels5Completed",
         [&] { return text(P::GetMissionCompleted("CompleteLevels5")); },
         "false",
         {}},
        {"MainMissionRewardClaimed",
         [&] { return text(P::GetMainMissionRewardClaimed()); },
         "false",
         {}},
        {"LoginRewardsDay", [&] { return text(P::GetLoginRewardsDay()); }, "0", {}},
        {"SelectedCountryIndex", [&] { return text(P::GetSelectedCountry()); }, "0", {}},
        {"PlayerName", [&] { return P::GetPlayerName(); }, "You", {}},
        {"SelectedIconIndex", [&] { return text(P::GetSelectedIcon()); }, "0", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Each case needs an empty store, since an earlier read may have written its key; "Level"
        // even appears twice, once for each class that reads it.
        PlayerPrefs::DeleteAll();
        EXPECT_EQ(c.read(), c.expected);
        EXPECT_EQ(StoredUnder(c.key), c.storedAfter);
        EXPECT_EQ(c.read(), c.expected);  // the second read gives the same
        // Counting the keys also catches an accessor that writes its default under some further
        // key.
        EXPECT_EQ(PlayerPrefs::Keys().size(),
                  std::holds_alternative<std::monostate>(c.storedAfter) ? 0u : 1u);
    }
}

TEST_F(PlayerPrefKeysTest, SettersStoreExactlyWhatTheyAreGiven) {
    using P = PlayerPrefKeys;
    P::SetIsAudioEnabled(false);
    // Negative numbers and the empty name are used on purpose: the setters neither clamp nor
    // reject.
    P::SetLevel(-4);
    P::SetCoin(99);
    P::SetDidClaimRewardMultiplier(true);
    P::SetBGMClipIndex(7);
    P::SetMissionCompletionPercent("EarnGold100", 1.5f);
    P::SetMissionCompleted("EarnGold100", true);
    P::SetMainMissionRewardClaimed(true);
    P::SetLoginRewardsDay(-1);
    P::SetSelectedCountry(12);
    P::SetPlayerName("");
    P::SetSelectedIcon(3);
    // The fallback of 5 tells a stored 0 from a missing key, which a fallback of 0 could not.
    EXPECT_EQ(PlayerPrefs::GetInt("IsAudioEnabled", 5), 0);
    EXPECT_EQ(P::GetLevel(), -4);
    EXPECT_EQ(LevelSaveData::GetLevel(), -4);
    EXPECT_EQ(P::GetCoin(), 99);
    EXPECT_TRUE(P::GetDidClaimRewardMultiplier());
    EXPECT_EQ(P::GetBGMClipIndex(), 7);
    // A mission's keys are its name followed by "Completion" for the float and "Completed" for the
    // flag.
    EXPECT_EQ(PlayerPrefs::GetFloat("EarnGold100Completion"), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("EarnGold100Completed"), 1);
    EXPECT_TRUE(P::GetMissionCompleted("EarnGold100"));
    EXPECT_TRUE(P::GetMainMissionRewardClaimed());
    EXPECT_EQ(P::GetLoginRewardsDay(), -1);
    EXPECT_EQ(P::GetSelectedCountry(), 12);
    EXPECT_EQ(P::GetPlayerName(), "");  // an empty name is a name
    EXPECT_EQ(P::GetSelectedIcon(), 3);
    P::SetMissionCompleted("EarnGold100", false);
    // Setting false stores a 0 and does not delete the key, otherwise the fallback of 5 would come
    // back.
    EXPECT_EQ(PlayerPrefs::GetInt("EarnGold100Completed", 5), 0);
}

TEST_F(PlayerPrefKeysTest, BooleansAreTrueOnlyForOne) {
    // The test is for equality with 1, not for non-zero, so 2 and 100 read as false too. For
    // audio, whose default is true, this also shows that a stored odd value does not fall back to
    // the default.
    for (int stored : {-1, 0, 2, 100}) {
        SCOPED_TRACE(stored);
        PlayerPrefs::SetInt("IsAudioEnabled", stored);
        PlayerPrefs::SetInt("DidClaimRewardMultiplier", stored);
        PlayerPrefs::SetInt("CompleteLevels5Completed", stored);
        EXPECT_FALSE(PlayerPrefKeys::GetIsAudioEnabled());
        EXPECT_FALSE(PlayerPrefKeys::GetDidClaimRewardMultiplier());
        EXPECT_FALSE(PlayerPrefKeys::GetMissionCompleted("CompleteLevels5"));
    }
    PlayerPrefs::SetInt("IsAudioEnabled", 1);
    EXPECT_TRUE(PlayerPrefKeys::GetIsAudioEnabled());
}

TEST_F(PlayerPrefKeysTest, DatesKeepWholeSecondsOfTheLocalClock) {
    // The fraction is cut off, not rounded: 58.999 s is stored as 58, where rounding would have
    // carried it to 59.
    PlayerPrefKeys::SetLastWheelRewardDate(DateTime::Make(2024, 12, 31, 23, 59, 58, 999));
    EXPECT_EQ(PlayerPrefs::GetString("LastWheelRewardDate"), "12/31/2024 23:59:58");
    EXPECT_EQ(PlayerPrefKeys::GetLastWheelRewardDate(), DateTime::Make(2024, 12, 31, 23, 59, 58));

    // Moving the clock does not move a stored date.
    Clock::Advance(TimeSpan::FromHours(5));
    PlayerPrefKeys::SetLastLoginRewardClaimDate(DateTime::Make(2025, 1, 2, 3, 4, 5));
    EXPECT_EQ(PlayerPrefKeys::GetLastLoginRewardClaimDate(), DateTime::Make(2025, 1, 2, 3, 4, 5));
}

// A date text that cannot be read is replaced by now, which is stored: a fresh wait starts.
TEST_F(PlayerPrefKeysTest, AnUnreadableDateStartsAFreshWaitFromNow) {
    // In turn: no text, a word, a date in another layout, and the right layout with a month, day
    // and hour out of range.
    for (const char* bad : {"", "yesterday", "2025-03-09 14:05:06", "13/45/2025 99:00:00"}) {
        SCOPED_TRACE(bad);
        PlayerPrefs::SetString("LastDailyMissionsResetDate", bad);
        EXPECT_EQ(PlayerPrefKeys::GetLastDailyMissionsResetDate(),
                  DateTime::Make(2025, 3, 9, 14, 5, 6));
        EXPECT_EQ(PlayerPrefs::GetString("LastDailyMissionsResetDate"), "03/09/2025 14:05:06");
    }
    // Not three days back for the wheel, as an absent date would be: no free spin for a spoilt
    // text (here a value of another type).
    PlayerPrefs::SetInt("LastWheelRewardDate", 5);
    EXPECT_EQ(PlayerPrefKeys::GetLastWheelRewardDate(), DateTime::Make(2025, 3, 9, 14, 5, 6));
    // With the key gone the date counts as absent again, so the three-day default returns.
    PlayerPrefs::DeleteKey("LastWheelRewardDate");
    EXPECT_EQ(PlayerPrefKeys::GetLastWheelRewardDate(), DateTime::Make(2025, 3, 6, 14, 5, 6));
}

TEST_F(PlayerPrefKeysTest, PlayerNameFollowsTheLanguageUntilOneIsStored) {
    Localization::AddLanguage({"English", "en", {{"You", "You"}}});
    Localization::AddLanguage({"German", "de", {{"You", "Du"}}});
    ASSERT_TRUE(Localization::SetCurrentLanguage("German"));
    // The default name is looked up in the current language at each read and not stored; storing
    // it would freeze the first language's word as the player's name.
    EXPECT_EQ(PlayerPrefKeys::GetPlayerName(), "Du");
    ASSERT_TRUE(Localization::SetCurrentLanguage("English"));
    EXPECT_EQ(PlayerPrefKeys::GetPlayerName(), "You");
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerName"));
    PlayerPrefKeys::SetPlayerName("Ada");
    ASSERT_TRUE(Localization::SetCurrentLanguage("German"));
    EXPECT_EQ(PlayerPrefKeys::GetPlayerName(), "Ada");
}

TEST_F(PlayerPrefKeysTest, ResetGameDataClearsEverythingAndDefaultsComeBack) {
    PlayerPrefKeys::SetLevel(9);
    PlayerPrefKeys::SetLastWheelRewardDate(DateTime::Make(2020, 1, 1));
    PlayerPrefs::SetInt("GoldCurrency", 500);  // a key of another feature goes too
    PlayerPrefKeys::ResetGameData();
    // The keys must be checked before the getters below, because reading the level or the wheel
    // date writes its default back.
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
    EXPECT_EQ(LevelSaveData::GetLevel(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 1);
    EXPECT_EQ(PlayerPrefKeys::GetLastWheelRewardDate(), DateTime::Make(2025, 3, 6, 14, 5, 6));
}

TEST_F(PlayerPrefKeysTest, MissionsOfTheSameTypeAndAmountShareTheirKeys) {
    PlayerPrefKeys::SetMissionCompletionPercent("CompleteLevels5", 0.4f);
    EXPECT_EQ(PlayerPrefKeys::GetMissionCompletionPercent("CompleteLevels5"), 0.4f);
    // "CompleteLevels5" is the beginning of "CompleteLevels50", yet the suffix follows the full
    // name, so 0.4 stored for one does not show up in the other.
    EXPECT_EQ(PlayerPrefKeys::GetMissionCompletionPercent("CompleteLevels50"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("CompleteLevels5Completion"), 0.4f);
}

}  // namespace
}  // namespace zorvik
