#include "game/puzzle/level_text_setter.h"

#include <string>

#include "game/core/event_manager.h"
#include "game/core/level_save_data.h"

namespace zorvik {

void LevelTextSetter::Awake() {
    EventManager::GameStateChanged.Subscribe(this, &LevelTextSetter::UpdateLevelText);
    EventManager::StageIndexChanged.Subscribe(this, &LevelTextSetter::OnStageIndexChanged);
}

void LevelTextSetter::OnDestroy() {
    EventManager::GameStateChanged.Unsubscribe(this, &LevelTextSetter::UpdateLevelText);
    EventManager::StageIndexChanged.Unsubscribe(this, &LevelTextSetter::OnStageIndexChanged);
}

void LevelTextSetter::OnStageIndexChanged(int stageIndex, int) {
    if (stageIndex == 0) UpdateLevelText(GameState::None, GameState::None);
}

void LevelTextSetter::UpdateLevelText(GameState, GameState) {
    if (Text* label = text.Get()) label->text = " " + std::to_string(LevelSaveData::GetLevel());
}

}  // namespace zorvik
