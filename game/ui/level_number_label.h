#pragma once
// Writes the level number into a label each time the label comes on screen, through a phrase
// with a {level} mark ("Level {level}"). A won level has already been counted when its screen
// shows, so that screen looks one level back.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace zorvik {

class LevelNumberLabel : public Component {
public:
    Ref<Text> text;
    std::string phrase = "Level {level}";
    // Added to the saved level before it is shown.
    int levelOffset = 0;

    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
};

}  // namespace zorvik
