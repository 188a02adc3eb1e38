#pragma once
// Maps the saved level number onto the authored list of levels, walks the stages of the level
// being played and ends the attempt as won after its last stage. Past the last authored level the
// layouts start again from the first while the number shown keeps growing.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/puzzle/grid_level_data.h"

namespace zorvik {

class LevelLoader;

class GridLevelController : public Component {
public:
    struct LevelData {
        std::vector<GridLevelDataPtr> stages;
    };

    std::vector<LevelData> levels;
    Ref<LevelLoader> levelLoader;
    LevelData activeLevelData;
    GridLevelDataPtr activeStageData;

    // Level n plays levels[(n - 1) mod count].
    void ReadSavedLevel();
    // Moves on one level (wrapping) and raises the saved level.
    void IncreaseLevel();
    // Steps the index back (not below 0); the saved level stays.
    void DecreaseLevel();
    void GoToLevel(int level);
    // Loads the current level's first stage.
    void PrepareNewLevel();
    // The current stage is cleared: the next stage comes in, or the attempt is won.
    void OnLastBlockRemoved();

    int LevelIndex() const { return _levelIndex; }
    int StageIndex() const { return _stageIndex; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int _levelIndex = 0;
    int _stageIndex = 0;
};

}  // namespace zorvik
