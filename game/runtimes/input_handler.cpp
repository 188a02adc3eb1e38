/*
 * Serves the first touch in two ways. The static queries look at the touch afresh on each call,
 * while the drag is worked out once per Update and kept in shared statics, so it is right for
 * readers that run after Update in the frame.
 */
#include "game/runtimes/input_handler.h"

#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace zorvik {

namespace {

const Touch* FirstTouch() {
    return Input::TouchCount() > 0 ? &Input::GetTouch(0) : nullptr;
}

bool IsHeld(TouchPhase phase) {
    // The frame a touch begins counts as held as well as down; the frame it ends counts as up and
    // no longer as held.
    return phase != TouchPhase::Ended && phase != TouchPhase::Canceled;
}

}  // namespace

bool InputHandler::GetMouseButtonDown() {
    const Touch* touch = FirstTouch();
    return touch && touch->phase == TouchPhase::Began;
}

bool InputHandler::GetMouseButton() {
    const Touch* touch = FirstTouch();
    return touch && IsHeld(touch->phase);
}

bool InputHandler::GetMouseButtonUp() {
    const Touch* touch = FirstTouch();
    return touch && !IsHeld(touch->phase);
}

Vec3 InputHandler::GetMousePosition() {
    // Whenever there is a first touch one of the three queries holds.
    const Touch* touch = FirstTouch();
    return touch ? Vec3{touch->position, 0} : Vec3{0, 0, 0};
}

Vec2 InputHandler::DeltaMouseInchesPosition() {
    // Keeps the division away from zero. At 160 dots per inch a drag of 80 pixels is 0.5 inches.
    const float dpi = ScreenDPI > 0 ? ScreenDPI : kFallbackDpi;
    return DeltaMousePosition / dpi;
}

float InputHandler::GetScreenDPI() const {
    return Screen::Dpi();
}

void InputHandler::Awake() {
    ScreenDPI = GetScreenDPI();
    GameCamera = gameObject.scene.FindObjectOfType<Camera>();
    // Statics outlive the component, so a drag left from an earlier handler is cleared here.
    DeltaMousePosition = {0, 0};
    _fingerId = -1;
}

void InputHandler::Update() {
    const Touch* touch = FirstTouch();
    if (!touch) {
        DeltaMousePosition = {0, 0};
        _fingerId = -1;
        return;
    }
    const Vec3 p{touch->position, 0};
    // If the finger at x 100 lifts while another rests at 400, measuring on would give a drag of
    // 300 pixels that nobody made.
    if (touch->phase == TouchPhase::Began || touch->fingerId != _fingerId) {
        _fingerId = touch->fingerId;
        _firstMousePosition = p;
        _lastMousePosition = p;
        DeltaMousePosition = {0, 0};
        return;
    }
    DeltaMousePosition = {p.x - _lastMousePosition.x, p.y - _lastMousePosition.y};
    _lastMousePosition = p;
    // The last movement still counts in the frame of release; forgetting the finger afterwards
    // makes the next touch start anew even if it reuses the id.
    if (!IsHeld(touch->phase)) _fingerId = -1;
}

}  // namespace zorvik
