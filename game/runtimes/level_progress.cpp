/*
 * Supplies the four functions through which a level runtime reads and moves its number, bound
 * either to LevelSaveData or to a key in PlayerPrefs.
 */
#include "game/runtimes/level_progress.h"

#include <algorithm>

#include "engine/store/player_prefs.h"
#include "game/core/level_save_data.h"

namespace zorvik {

LevelProgress LevelProgress::Saved() {
    return {&LevelSaveData::GetLevel, &LevelSaveData::SetLevel, &LevelSaveData::IncreaseLevel,
            &LevelSaveData::DecreaseLevel};
}

LevelProgress LevelProgress::Stored(std::string key) {
    // The lambdas hold copies of the key and of each other, so they stay usable after Stored
    // returns.
    auto get = [key] {
        if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, 1);
        return PlayerPrefs::GetInt(key, 1);
    };
    auto set = [key](int level) { PlayerPrefs::SetInt(key, level); };
    return {get, set,
            [get, set] {
                const int next = get() + 1;
                set(next);
                return next;
            },
            [get, set] {
                // At level 1 this gives max(0, 1), so the number stays at 1.
                const int next = std::max(get() - 1, 1);
                set(next);
                return next;
            }};
}

}  // namespace zorvik
