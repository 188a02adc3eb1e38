/*
 * Collects what the platform reports into one shared state that the game reads during the frame.
 * BeginFrame comes first and clears what lasts a single frame; the pointer and key calls then
 * update the held state and set the edges. Pointer changes are kept twice: as touches, which show
 * where each finger stands now, and as events, which keep their order.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace zorvik {

Input::InputState& Input::State() {
    static InputState state;
    return state;
}

// Skips finished touches, which stay listed until the next BeginFrame, so a finger pressed again
// in the same frame gets a new touch.
Touch* Input::Find(int fingerId) {
    for (Touch& touch : State().touches)
        if (touch.fingerId == fingerId && touch.phase != TouchPhase::Ended &&
            touch.phase != TouchPhase::Canceled)
            return &touch;
    return nullptr;
}

// Adds an entry on first use, even for a mere query. That may move the vector, so a reference
// holds only until another key is added.
Input::KeyState& Input::KeyEntry(Key key) {
    for (KeyState& entry : State().keys)
        if (entry.key == key) return entry;
    State().keys.push_back({key, false, false, false});
    return State().keys.back();
}

bool Input::ArrivedThisFrame() {
    const InputState& s = State();
    return !s.events.empty() || !s.text.empty() || s.scroll != 0 ||
           std::any_of(s.keys.begin(), s.keys.end(),
                       [](const KeyState& key) { return key.down || key.up; });
}

void Input::BeginFrame() {
    InputState& s = State();
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : s.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {0, 0};
    }
    s.events.clear();
    ++s.generation;
    s.mouseDown = s.mouseUp = false;
    s.scroll = 0;
    for (KeyState& key : s.keys) key.down = key.up = false;
    s.text.clear();
}

void Input::PointerDown(int fingerId, const Vec2& position) {
    InputState& s = State();
    s.events.push_back({PointerEvent::Kind::Down, fingerId, position});
    // A second press without a release moves the touch but does not begin it again.
    if (Touch* existing = Find(fingerId)) {
        existing->position = position;
        return;
    }
    s.touches.push_back({fingerId, position, {0, 0}, TouchPhase::Began});
    if (fingerId == 0) {
        s.mouseHeld = s.mouseDown = true;
        s.mouse = position;
    }
}

void Input::PointerMove(int fingerId, const Vec2& position) {
    if (fingerId == 0) State().mouse = position;
    Touch* touch = Find(fingerId);
    if (!touch) return;
    State().events.push_back({PointerEvent::Kind::Move, fingerId, position});
    // Adds up within a frame: moves from 10 to 13 to 15 give 5.
    touch->deltaPosition += position - touch->position;
    touch->position = position;
    // A touch that began this frame keeps saying so, or readers of the phase would miss the press.
    if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
}

void Input::PointerUp(int fingerId, const Vec2& position) {
    InputState& s = State();
    if (fingerId == 0) {
        s.mouseHeld = false;
        s.mouseUp = true;
        s.mouse = position;
    }
    Touch* touch = Find(fingerId);
    if (!touch) return;
    s.events.push_back({PointerEvent::Kind::Up, fingerId, position});
    touch->deltaPosition += position - touch->position;
    touch->position = position;
    touch->phase = TouchPhase::Ended;
}

void Input::PointerCancel(int fingerId) {
    if (fingerId == 0) State().mouseHeld = false;
    Touch* touch = Find(fingerId);
    if (!touch) return;
    State().events.push_back({PointerEvent::Kind::Cancel, fingerId, touch->position});
    touch->phase = TouchPhase::Canceled;
}

bool Input::GetKey(Key key) {
    return KeyEntry(key).held;
}
bool Input::GetKeyDown(Key key) {
    return KeyEntry(key).down;
}
bool Input::GetKeyUp(Key key) {
    return KeyEntry(key).up;
}

void Input::KeyDown(Key key) {
    KeyState& entry = KeyEntry(key);
    // Repeated key events while the key is held make no new edge.
    if (!entry.held) entry.down = true;
    entry.held = true;
}

void Input::KeyUp(Key key) {
    KeyState& entry = KeyEntry(key);
    entry.held = false;
    entry.up = true;
}

}  // namespace zorvik
