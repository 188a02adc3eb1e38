#pragma once
// Turns the frame's pointer events into taps on colliders. Each event goes first to the UI (when it
// has registered its hook); a press the UI does not take is cast as a ray from the main camera, and
// the nearest collider it hits gets OnMouseDown on every PointerTarget of its object. When that
// finger is released — wherever, even over the UI — the same targets get OnMouseUp, and
// OnMouseUpAsButton too if the release is over the same collider. A cancelled touch gets neither.
// Runs in the Input phase, before any Update of the frame.

#include <functional>
#include <unordered_map>

#include "engine/core/ref.h"
#include "engine/core/scene_system.h"
#include "engine/input/box_collider.h"
#include "engine/input/input.h"

namespace zorvik {

class Camera;

class InputSystem : public SceneSystem {
public:
    // Answers whether the UI took the event (a press on a widget); it sees every event in order.
    using UiHook = std::function<bool(const PointerEvent& event)>;

    void SetUiHook(UiHook hook) { _uiHook = std::move(hook); }
    // Colliders only answer taps while enabled (the game turns it off while a screen covers play).
    bool enabled = true;

    int Priority() const override { return 100; }
    void OnFramePhase(FramePhase phase) override;

    // Handles one event as the frame would (tests feed events without the platform).
    void Dispatch(const PointerEvent& event);
    // The collider under a screen point for the main camera, if any.
    static BoxCollider* ColliderAt(const Vec2& screenPoint, const Camera* camera = nullptr);

private:
    static void Notify(BoxCollider& collider, void (PointerTarget::*hook)());

    UiHook _uiHook;
    std::unordered_map<int, Ref<BoxCollider>> _pressed;
    unsigned long long _generation = ~0ull;
    std::size_t _dispatched = 0;
};

}  // namespace zorvik
