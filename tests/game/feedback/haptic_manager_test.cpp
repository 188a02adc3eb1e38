/*
 * Checks that haptic pulses pass from HapticManager to HapticsService only while vibration is
 * enabled, and that the service keeps its record correctly. The fixture installs a backend that
 * notes each pulse it receives, so tests can compare what was played with what the service
 * counted. The service's record and backend are static, and the vibration setting lives in the
 * store, so both are set up afresh for each fixture test.
 */
#include <gtest/gtest.h>

#include "engine/services/haptics_service.h"
#include "engine/store/player_prefs.h"
#include "engine/store/store.h"
#include "game/core/game_manager.h"
#include "game/feedback/haptic_manager.h"

namespace zorvik {
namespace {

class HapticManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Store::OpenInMemory();
        HapticsService::Clear();
        HapticsService::SetBackend([this](HapticType type, const HapticsService::Pattern& pattern) {
            played.push_back(type);
            // Runs for every pulse the fixture's tests send, so a kind with an empty duration
            // fails whichever test plays it.
            EXPECT_GT(pattern.milliseconds, 0);
        });
    }
    void TearDown() override {
        // The backend captures this, so it must be removed before the fixture is destroyed; a
        // later pulse would otherwise write into a dead vector.
        HapticsService::SetBackend(nullptr);
        Store::Close();
    }
    std::vector<HapticType> played;
};

constexpr HapticType kAll[] = {
    HapticType::Selection,   HapticType::Success,      HapticType::Warning,    HapticType::Failure,
    HapticType::LightImpact, HapticType::MediumImpact, HapticType::HeavyImpact};

TEST_F(HapticManagerTest, EveryKindPlaysWhileVibrationIsOnByDefault) {
    for (HapticType type : kAll) HapticManager::Haptic(type);
    EXPECT_EQ(played, std::vector<HapticType>(std::begin(kAll), std::end(kAll)));
    for (HapticType type : kAll) EXPECT_EQ(HapticsService::Count(type), 1);
    EXPECT_EQ(HapticsService::Recent().size(), 7u);
}

TEST_F(HapticManagerTest, WithVibrationOffNoKindIsSentAndSwitchingOnActsOnTheNextPulse) {
    GameManager::SetIsVibrationEnabled(false);
    for (HapticType type : kAll) HapticManager::Haptic(type);
    EXPECT_TRUE(played.empty());
    // A total of zero shows that the pulses were stopped before the service, not merely kept from
    // the backend.
    EXPECT_EQ(HapticsService::TotalCount(), 0);
    GameManager::SetIsVibrationEnabled(true);
    HapticManager::Haptic(HapticType::LightImpact);
    EXPECT_EQ(played, std::vector<HapticType>{HapticType::LightImpact});
}

TEST_F(HapticManagerTest, OnlyAStoredOneMeansOn) {
    for (const auto& [stored, on] :
         std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {2, false}, {-1, false}}) {
        // The key is written directly, past GameManager's setter, to reach values such as 2 and -1
        // that a bool cannot give. They count as off, so the stored number is not treated as true
        // when non-zero.
        PlayerPrefs::SetInt("IsVibrationEnabled", stored);
        played.clear();
        HapticManager::Haptic(HapticType::Success);
        EXPECT_EQ(played.size(), on ? 1u : 0u) << "stored " << stored;
    }
}

TEST(HapticsServiceTest, TheRecordKeepsTheLatestPulsesAndCountsThemAll) {
    HapticsService::Clear();
    // Ten more pulses than the record can hold, then one of another kind: the record stays at
    // kRecordLength with the newest at the back, while the counts still include the pulses that
    // dropped out, kRecordLength + 11 in total.
    for (std::size_t i = 0; i < HapticsService::kRecordLength + 10; ++i)
        HapticsService::Play(HapticType::Warning);
    HapticsService::Play(HapticType::HeavyImpact);
    EXPECT_EQ(HapticsService::Recent().size(), HapticsService::kRecordLength);
    EXPECT_EQ(HapticsService::Recent().back().type, HapticType::HeavyImpact);
    EXPECT_EQ(HapticsService::Count(HapticType::Warning), int(HapticsService::kRecordLength) + 10);
    HapticsService::Play(HapticType(9));  // not a kind: nothing happens
    EXPECT_EQ(HapticsService::TotalCount(), int(HapticsService::kRecordLength) + 11);
}

}  // namespace
}  // namespace zorvik
