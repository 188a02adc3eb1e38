#include "game/puzzle/grid_level_controller.h"

#include <algorithm>

#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_controller.h"
#include "game/core/level_save_data.h"
#include "game/puzzle/level_loader.h"

namespace zorvik {

void GridLevelController::Awake() {
    ReadSavedLevel();
    EventManager::LastBlockRemoved.Subscribe(this, &GridLevelController::OnLastBlockRemoved);
}

void GridLevelController::OnDestroy() {
    EventManager::LastBlockRemoved.Unsubscribe(this, &GridLevelController::OnLastBlockRemoved);
}

void GridLevelController::ReadSavedLevel() {
    const int count = int(levels.size());
    if (count == 0) return;
    // A stored level of 0 or below still lands on an authored level.
    _levelIndex = ((LevelSaveData::GetLevel() - 1) % count + count) % count;
}

void GridLevelController::IncreaseLevel() {
    if (!levels.empty()) _levelIndex = (_levelIndex + 1) % int(levels.size());
    LevelSaveData::IncreaseLevel();
}

void GridLevelController::DecreaseLevel() {
    _levelIndex = std::max(0, _levelIndex - 1);
}

void GridLevelController::GoToLevel(int level) {
    LevelSaveData::SetLevel(level);
    ReadSavedLevel();
}

void GridLevelController::PrepareNewLevel() {
    if (levels.empty() || levels[std::size_t(_levelIndex)].stages.empty()) return;
    _stageIndex = 0;
    activeLevelData = levels[std::size_t(_levelIndex)];
    activeStageData = activeLevelData.stages[0];
    if (LevelLoader* loader = levelLoader.Get()) loader->LoadLevel(activeStageData);
    EventManager::OnStageIndexChanged(0, int(activeLevelData.stages.size()));
}

void GridLevelController::OnLastBlockRemoved() {
    const int stages = int(activeLevelData.stages.size());
    if (stages == 0) return;
    ++_stageIndex;
    EventManager::OnStageIndexChanged(_stageIndex, stages);
    if (_stageIndex >= stages) {
        if (GameManager* manager = GameManager::Instance; manager && manager->gameplayController)
            manager->gameplayController->FinishGameplay(true, 1.0f, nullptr);
        return;
    }
    activeStageData = activeLevelData.stages[std::size_t(_stageIndex)];
    if (LevelLoader* loader = levelLoader.Get()) loader->LoadLevel(activeStageData);
}

}  // namespace zorvik
