#pragma once
// Wiring a retention feature's button the way every button of the game is wired: its own handler
// first, then the shared click sound.

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/ui/extension_method.h"

namespace zorvik::retention {

template <class T>
void OnClick(const Ref<Button>& button, T* owner, void (T::*handler)()) {
    Button* target = button.Get();
    if (!target) return;
    target->onClick.Subscribe(owner, handler);
    ExtensionMethod::PlayButtonClickSound(*target);
}

}  // namespace zorvik::retention
