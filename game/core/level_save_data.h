#pragma once
// The saved level number. Levels start at 1 and grow without bound.

namespace zorvik {

class LevelSaveData {
public:
    static constexpr const char* Level = "Level";

    // The stored level; on first use (or when the key holds something else) 1, which is stored.
    static int GetLevel();
    static void SetLevel(int level);
    // GetLevel() + 1, stored and returned.
    static int IncreaseLevel();
    // GetLevel() - 1 but never below 1, stored and returned.
    static int DecreaseLevel();
};

}  // namespace zorvik
