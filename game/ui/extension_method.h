#pragma once
// The shared click sound: a registered button raises OnButtonClicked on each click, and the sound
// effects answer it with the click sound.

#include "engine/core/event.h"
#include "engine/ui/button.h"

namespace zorvik {

class ExtensionMethod {
public:
    ExtensionMethod() = delete;

    static inline Event<> OnButtonClicked;

    // Adds the click notification as one more listener of `button`. Register it after the
    // button's own handler, so that the handler runs first.
    static void PlayButtonClickSound(Button& button);
    static void ClickButton();
};

}  // namespace zorvik
