/*
 * Turns the frame's pointer events into calls on the components of the collider that was hit. Each
 * event is offered to the UI hook first; a press that it leaves alone is remembered by finger in
 * _pressed, and the release goes back to that collider wherever the pointer is by then.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/physics.h"
#include "engine/render/camera.h"

namespace zorvik {

void InputSystem::OnFramePhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    // Frames stepped without the platform starting a new input frame (tools, tests) see the same
    // list again: only the events not yet dispatched are new. A hook may add events; walk a copy.
    if (Input::FrameGeneration() != _generation) {
        _generation = Input::FrameGeneration();
        _dispatched = 0;
    }
    const std::vector<PointerEvent> events = Input::PointerEvents();
    for (std::size_t i = _dispatched; i < events.size(); ++i) Dispatch(events[i]);
    // The list can have shrunk through DropPointerEvents, so the mark never moves back within a
    // frame.
    _dispatched = std::max(_dispatched, events.size());
}

// Without a camera given the main one is used; with neither, nothing is hit. The ray reaches as
// far as the camera's far clip.
BoxCollider* InputSystem::ColliderAt(const Vec2& screenPoint, const Camera* camera) {
    if (!camera) camera = Camera::Main();
    if (!camera) return nullptr;
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    const std::optional<RaycastHit> hit = Physics::Raycast(ray, camera->farClip);
    return hit ? hit->collider : nullptr;
}

void InputSystem::Notify(BoxCollider& collider, void (PointerTarget::*hook)()) {
    // Collect first: a handler may destroy the object or add components to it.
    std::vector<Ref<Component>> targets;
    for (const auto& component : collider.gameObject.Components())
        if (dynamic_cast<PointerTarget*>(component.get())) targets.emplace_back(component.get());
    // Each target is checked again just before its call, as an earlier handler may have destroyed
    // or disabled it.
    for (const Ref<Component>& target : targets)
        if (Component* component = target.Get())
            if (component->IsActiveAndEnabled()) (dynamic_cast<PointerTarget*>(component)->*hook)();
}

void InputSystem::Dispatch(const PointerEvent& event) {
    const bool tookByUi = _uiHook && _uiHook(event);
    switch (event.kind) {
        case PointerEvent::Kind::Down: {
            _pressed.erase(event.fingerId);
            // Disabling stops new presses only; one already remembered still gets its release.
            if (tookByUi || !enabled) return;
            if (BoxCollider* collider = ColliderAt(event.position)) {
                _pressed[event.fingerId] = collider;
                Notify(*collider, &PointerTarget::OnMouseDown);
            }
            return;
        }
        case PointerEvent::Kind::Up: {
            auto it = _pressed.find(event.fingerId);
            if (it == _pressed.end()) return;
            const Ref<BoxCollider> pressed = it->second;
            _pressed.erase(it);
            BoxCollider* collider = pressed.Get();
            if (!collider || !collider->IsActiveAndEnabled()) return;
            // Decided before OnMouseUp runs, because that handler may move or destroy what lies
            // under the pointer. A release taken by the UI still sends OnMouseUp, but not
            // OnMouseUpAsButton.
            const bool over = !tookByUi && ColliderAt(event.position) == collider;
            Notify(*collider, &PointerTarget::OnMouseUp);
            if (over && pressed.Get()) Notify(*collider, &PointerTarget::OnMouseUpAsButton);
            return;
        }
        case PointerEvent::Kind::Cancel:
            _pressed.erase(event.fingerId);
            return;
        case PointerEvent::Kind::Move:
            return;
    }
}

}  // namespace zorvik
