/*
 * Keeps one shared keyboard state and passes opens and closes on to the backend, if one is
 * installed.
 */
#include "engine/ui/on_screen_keyboard.h"

namespace zorvik {

OnScreenKeyboard::KeyboardState& OnScreenKeyboard::State() {
    static KeyboardState state;
    return state;
}

void OnScreenKeyboard::Open(const std::string& text, Type type) {
    KeyboardState& s = State();
    s.visible = true;
    s.text = text;
    s.type = type;
    if (s.backend) s.backend(true, text, type);
}

void OnScreenKeyboard::Close() {
    KeyboardState& s = State();
    // A repeated Close doesn't reach the backend, whereas a repeated Open does.
    if (!s.visible) return;
    s.visible = false;
    if (s.backend) s.backend(false, s.text, s.type);
}

}  // namespace zorvik
