#pragma once
// Touches, mouse and keys as the game reads them during a frame. The platform feeds it from its
// events; mouse and touch become one list of touches (the mouse is finger 0 while a button is
// down). Positions are screen pixels with (0, 0) at the bottom left.

#include <functional>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace zorvik {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};
    Vec2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

// One pointer change, in the order it happened this frame. Dispatchers walk these rather than the
// touch phases, so that a press and release within one frame is still a tap.
struct PointerEvent {
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind = Kind::Down;
    int fingerId = 0;
    Vec2 position{0, 0};
};

enum class Key {
    Unknown,
    Escape,
    Back,
    Return,
    Backspace,
    Delete,
    Tab,
    Space,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    F1,
    F2,
    F3,
    F11,
    A,
    C,
    V,
    X,
    Y,
    Z,
    LeftShift,
    LeftControl,
    S,
};

class Input {
public:
    static int TouchCount() { return int(State().touches.size()); }
    static const Touch& GetTouch(int index) { return State().touches[std::size_t(index)]; }
    static const std::vector<Touch>& Touches() { return State().touches; }
    static const std::vector<PointerEvent>& PointerEvents() { return State().events; }

    static Vec2 MousePosition() { return State().mouse; }
    static bool GetMouseButton() { return State().mouseHeld; }
    static bool GetMouseButtonDown() { return State().mouseDown; }
    static bool GetMouseButtonUp() { return State().mouseUp; }
    static float ScrollDelta() { return State().scroll; }

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    // Text typed this frame, UTF-8.
    static const std::string& TypedText() { return State().text; }
    // Whether anything at all arrived this frame: a pointer change, a key, text or a scroll.
    static bool ArrivedThisFrame();

    // ---- fed by the platform ----
    // Starts a frame: ended touches leave, began and moved ones become stationary, edges clear.
    static void BeginFrame();
    // Bumped by every BeginFrame (and Reset): tells a dispatcher whether the events it walked are
    // still the same frame's.
    static unsigned long long FrameGeneration() { return State().generation; }
    static void PointerDown(int fingerId, const Vec2& position);
    static void PointerMove(int fingerId, const Vec2& position);
    static void PointerUp(int fingerId, const Vec2& position);
    static void PointerCancel(int fingerId);
    static void MouseMove(const Vec2& position) { State().mouse = position; }
    static void Scroll(float delta) { State().scroll += delta; }
    static void KeyDown(Key key);
    static void KeyUp(Key key);
    static void AddText(const std::string& utf8) { State().text += utf8; }
    // Takes this frame's pointer events that `drop` answers true for out of the list, before the
    // UI and the game walk it (a tool drawn over the game keeps its own taps). Touches stay.
    static void DropPointerEvents(const std::function<bool(const PointerEvent&)>& drop) {
        std::erase_if(State().events, drop);
    }
    // Forgets everything (tests).
    static void Reset() {
        const unsigned long long next = State().generation + 1;
        State() = {};
        State().generation = next;
    }

private:
    struct KeyState {
        Key key;
        bool held, down, up;
    };
    struct InputState {
        std::vector<Touch> touches;
        std::vector<PointerEvent> events;
        Vec2 mouse{0, 0};
        bool mouseHeld = false, mouseDown = false, mouseUp = false;
        float scroll = 0;
        std::vector<KeyState> keys;
        std::string text;
        unsigned long long generation = 0;
    };
    static InputState& State();
    static Touch* Find(int fingerId);
    static KeyState& KeyEntry(Key key);
};

}  // namespace zorvik
