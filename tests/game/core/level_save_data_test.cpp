/*
 * Checks the arithmetic and storage of the saved level against an in-memory store opened afresh
 * for each test. Changes go through LevelSaveData, and PlayerPrefs then shows what was really
 * stored under "Level".
 */
#include "game/core/level_save_data.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/store/player_prefs.h"
#include "engine/store/store.h"

namespace zorvik {
namespace {

class LevelSaveDataTest : public ::testing::Test {
protected:
    void SetUp() override { Store::OpenInMemory(); }
    void TearDown() override { Store::Close(); }
};

TEST_F(LevelSaveDataTest, IncreaseAndDecreaseStoreTheirResult) {
    EXPECT_EQ(LevelSaveData::DecreaseLevel(), 1);  // level 1 stays at 1
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 1);
    EXPECT_EQ(LevelSaveData::IncreaseLevel(), 2);
    EXPECT_EQ(LevelSaveData::IncreaseLevel(), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 3);
    EXPECT_EQ(LevelSaveData::DecreaseLevel(), 2);
    EXPECT_EQ(LevelSaveData::GetLevel(), 2);
}

TEST_F(LevelSaveDataTest, OutOfRangeLevelsAreKeptAsStored) {
    LevelSaveData::SetLevel(-3);
    EXPECT_EQ(LevelSaveData::GetLevel(), -3);
    EXPECT_EQ(LevelSaveData::IncreaseLevel(), -2);
    // -2 - 1 gives -3, which is raised to 1; reading or increasing a negative level leaves it
    // negative.
    EXPECT_EQ(LevelSaveData::DecreaseLevel(), 1);  // the floor applies to the result only
    LevelSaveData::SetLevel(1000000);
    EXPECT_EQ(LevelSaveData::IncreaseLevel(), 1000001);
}

// An edited save at the ends of the int range: the level stops there instead of wrapping round.
TEST_F(LevelSaveDataTest, LevelsAtTheEndsOfTheIntRangeStopThere) {
    LevelSaveData::SetLevel(INT_MAX);
    EXPECT_EQ(LevelSaveData::IncreaseLevel(), INT_MAX);
    EXPECT_EQ(LevelSaveData::GetLevel(), INT_MAX);
    EXPECT_EQ(LevelSaveData::DecreaseLevel(), INT_MAX - 1);
    LevelSaveData::SetLevel(INT_MIN);
    EXPECT_EQ(LevelSaveData::IncreaseLevel(), INT_MIN + 1);
    LevelSaveData::SetLevel(INT_MIN);
    // Taking one from INT_MIN would overflow a signed int, which is undefined in C++, so the floor
    // must be reached without doing that subtraction.
    EXPECT_EQ(LevelSaveData::DecreaseLevel(), 1);
}

TEST_F(LevelSaveDataTest, ALevelOfAnotherTypeIsReplacedByOne) {
    // The text "7" is not parsed as a number: the read gives 1 and overwrites the text with it.
    PlayerPrefs::SetString("Level", "7");
    EXPECT_EQ(LevelSaveData::GetLevel(), 1);
    EXPECT_EQ(PlayerPrefs::FindInt("Level"), 1);
}

}  // namespace
}  // namespace zorvik
