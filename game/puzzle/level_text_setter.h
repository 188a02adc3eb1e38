#pragma once
// The level number on screen, refreshed on every state change and whenever a level is prepared
// (a developer cheat in the menu changes the level without a state change). A level played once
// (the daily puzzle) shows its title instead, centred where the word and the number stand. The
// word ends where the number begins, and the two are moved together so that "Level 12" as a whole
// stands in the middle, whatever the language's word and however many digits.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/core/game_state.h"

namespace zorvik {

class LevelTextSetter : public Component {
public:
    Ref<Text> text;
    // The word "Level" beside the number, hidden while a title is shown; may be empty.
    Ref<Text> word;
    // The width a title may take, centred (canvas units; 0: the word's and the number's
    // together); a longer title is set smaller to fit it.
    float titleWidth = 0;

    // " 12" for level 12: a space, then the saved level.
    void UpdateLevelText(GameState oldGameState, GameState newGameState);
    void OnStageIndexChanged(int stageIndex, int stagesCount);
    // `title` (a phrase, translated here) in place of the word and the number, until the next
    // update finds no title to show.
    void ShowTitle(const std::string& title);

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void ShowNumber(Text& label);

    // The number's own place, taken back when a title gives it up.
    bool _placeKept = false;
    Vec2 _pivot, _size;
    TextAnchor _alignment = TextAnchor::MiddleLeft;
    float _fontSize = 0;
    bool _titled = false;
};

}  // namespace zorvik
