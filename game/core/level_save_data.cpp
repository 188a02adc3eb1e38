#include "game/core/level_save_data.h"

#include <algorithm>
#include <limits>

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

// An edited save may hold any int: the level stops at the top of the range rather than wrapping
// round to the most negative number.
int LevelSaveData::IncreaseLevel() {
    const int stored = GetLevel();
    const int level = stored == std::numeric_limits<int>::max() ? stored : stored + 1;
    SetLevel(level);
    return level;
}

int LevelSaveData::DecreaseLevel() {
    const int level = std::max(GetLevel(), 2) - 1;
    SetLevel(level);
    return level;
}

}  // namespace zorvik
