#include "game/core/level_save_data.h"

#include <algorithm>

#include "engine/store/player_prefs.h"

namespace zorvik {

int LevelSaveData::GetLevel() {
    if (auto level = PlayerPrefs::FindInt(Level)) return *level;
    PlayerPrefs::SetInt(Level, 1);
    return 1;
}

void LevelSaveData::SetLevel(int level) {
    PlayerPrefs::SetInt(Level, level);
}

int LevelSaveData::IncreaseLevel() {
    const int level = GetLevel() + 1;
    SetLevel(level);
    return level;
}

int LevelSaveData::DecreaseLevel() {
    const int level = std::max(GetLevel() - 1, 1);
    SetLevel(level);
    return level;
}

}  // namespace zorvik
