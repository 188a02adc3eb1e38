#pragma once
// The level number on screen, refreshed on every state change and whenever a level is prepared
// (a developer cheat in the menu changes the level without a state change).

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/core/game_state.h"

namespace zorvik {

class LevelTextSetter : public Component {
public:
    Ref<Text> text;

    // " 12" for level 12: a space, then the saved level.
    void UpdateLevelText(GameState oldGameState, GameState newGameState);
    void OnStageIndexChanged(int stageIndex, int stagesCount);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace zorvik
