#include "game/puzzle/level_text_setter.h"

#include <string>

#include "game/core/event_manager.h"
#include "game/core/level_save_data.h"

namespace zorvik {

void LevelTextSetter::Awake() {
    EventManager::GameStateChanged.Subscribe(this, &LevelTextSetter::UpdateLevelText);
}

void LevelTextSetter::OnDestroy() {
    EventManager::GameStateChanged.Unsubscribe(this, &LevelTextSetter::UpdateLevelText);
}

void LevelTextSetter::UpdateLevelText(GameState, GameState) {
    if (Text* label = text.Get()) label->text = " " + std::to_string(LevelSaveData::GetLevel());
}

}  // namespace zorvik
