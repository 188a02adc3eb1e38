#pragma once
// A few values of every kind the store keeps, written and checked the same way by every test of
// the store's file.

#include <gtest/gtest.h>

#include <vector>

#include "engine/store/key_value_save.h"
#include "engine/store/player_prefs.h"

namespace zorvik::testing {

inline void WriteSomeValues() {
    PlayerPrefs::SetInt("Level", 12);
    PlayerPrefs::SetFloat("CompleteLevels5Completion", 0.6f);
    PlayerPrefs::SetString("PlayerName", "Ada");
    KeyValueSave::Save("UpgradesupgradeSaveDataItems", std::vector<int>{1, 0, 3});
}

// `level` is the one value a test may have changed since.
inline void ExpectSomeValues(int level = 12) {
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), level);
    EXPECT_EQ(PlayerPrefs::GetFloat("CompleteLevels5Completion"), 0.6f);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "Ada");
    EXPECT_EQ(KeyValueSave::Load<std::vector<int>>("UpgradesupgradeSaveDataItems"),
              (std::vector<int>{1, 0, 3}));
}

}  // namespace zorvik::testing
