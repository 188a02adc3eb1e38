#pragma once
// The device's on-screen keyboard. Phones show one; the desktop types with its own keyboard and
// only needs text input switched on, which the platform does through the backend it installs
// (SDL_StartTextInput / SDL_StopTextInput). Without a backend the state is kept and nothing else
// happens, which is what tests read.

#include <functional>
#include <string>

namespace zorvik {

class OnScreenKeyboard {
public:
    enum class Type { Default, Name, NumberPad };
    using Backend = std::function<void(bool visible, const std::string& text, Type type)>;

    static void Open(const std::string& text, Type type = Type::Default);
    static void Close();
    static bool IsVisible() { return State().visible; }
    // The text the keyboard was opened with.
    static const std::string& OpenedText() { return State().text; }
    static Type OpenedType() { return State().type; }

    // Installed by the platform; an empty function removes it.
    static void SetBackend(Backend backend) { State().backend = std::move(backend); }

private:
    struct KeyboardState {
        bool visible = false;
        std::string text;
        Type type = Type::Default;
        Backend backend;
    };
    static KeyboardState& State();
};

}  // namespace zorvik
