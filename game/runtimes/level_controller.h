#pragma once
// Orders the road levels (an authored order of level ids, then random non-tutorial levels once
// those are played), builds the current one with the RuntimeLevelCreator, creates the runner and
// hands it the road. Test modes build one chosen level or a ready-made one instead.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "game/runtimes/level_data.h"
#include "game/runtimes/level_manager.h"
#include "game/runtimes/level_progress.h"
#include "game/runtimes/player_controller.h"
#include "game/runtimes/runtime_level_creator.h"

namespace zorvik {

class LevelController : public Component {
public:
    enum class LevelTestMode { ID = 0, Prefab = 1, ShowData = 2 };

    std::string levelOrder;
    Template<PlayerController> playerControllerPrefab;
    Ref<RuntimeLevelCreator> runtimeLevelCreator;
    std::vector<LevelData> levelData;
    std::vector<LevelData> orderedLevelData;
    std::vector<LevelData> levelDataRandom;
    bool isRandomActive = false;
    bool debugMode = false;
    LevelTestMode levelTestMode = LevelTestMode::ID;
    int testLevelID = 0;
    Template<LevelManager> testLevelPrefab;

    Ref<LevelManager> activeLevel;
    int currentLevelID = 0;
    int levelCount = 0;
    int currentLevelIndex = 0;
    const LevelData* activeLevelData = nullptr;
    Ref<PlayerController> playerController;
    // The stored level number the order follows (the game's saved level unless set).
    LevelProgress levelProgress = LevelProgress::Saved();

    // Builds the level lists; they must exist before the index is computed or a level prepared.
    void PrepareLevelLists();
    // Replaces the built level and the runner with fresh ones for the current index.
    void PrepareNewLevel();
    void IncreaseLevel(bool retry);
    void DecreaseLevel();
    void CalculateCurrentLevelIndex();

    bool IsRandom() const { return _isRandom; }
    const std::vector<int>& LevelOrderIDs() const { return _levelOrderID; }

private:
    void GetLevelOrderIDs();
    void CreateLevelData();
    // Level number n (from 1) is drawn at random once the n - 1 before it used up the order, so
    // that every ordered level is played once, whichever way the index was reached.
    bool PlaysRandom(int levelNumber) const;
    int RandomIndex() const;
    const LevelData* CurrentData() const;
    void HandRoadToRunner(LevelManager& level);

    bool _isRandom = false;
    std::vector<int> _levelOrderID;
};

}  // namespace zorvik
