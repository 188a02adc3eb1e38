#pragma once
// Routes pointers to the UI. Early in each frame's Input phase (priority -100, ahead of the 3D
// input system) it walks the frame's pointer events in order: a finger that goes down on a UI
// element that blocks the pointer (the topmost raycast-target graphic under it, not behind a canvas
// group with blocksRaycasts off) belongs to the UI until it is released, and every event of it is
// claimed. The 3D InputSystem of the scene is given TookPointerEvent as its UI hook (installed
// here, on the first frame both exist), and UiPointerClaims answers the same for any other reader
// of the frame's events. A finger that goes down on nothing of the UI is never claimed, so its
// release reaches the collider it pressed wherever it happens.
//
// Events go to handlers found from the element under the finger upward (pointer_handlers.h):
// down, then up to the object that took the down, and a click when the finger is released over
// that same object without having dragged away; drags go to the nearest drag handler once the
// finger moved DragThreshold() pixels.

#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene_system.h"
#include "engine/input/input.h"
#include "engine/math/math.h"
#include "engine/ui/pointer_event_data.h"

namespace zorvik {

class CanvasUpdateSystem;
class Graphic;
class InputSystem;
class Scene;

class EventSystem : public SceneSystem {
public:
    int Priority() const override { return -100; }
    void OnFramePhase(FramePhase phase) override;

    void Attach(Scene& scene, CanvasUpdateSystem& canvases) {
        _scene = &scene;
        _canvases = &canvases;
    }

    // Handles this frame's pointer events now (the Input phase calls it).
    void Process();

    // Whether the UI took this event of the frame (the 3D input system's hook). Events are
    // answered in the order they happened, as both systems walk them.
    bool TookPointerEvent(const PointerEvent& event);

    // Raycast-target graphics under a screen point that block the pointer, topmost first.
    std::vector<Graphic*> RaycastAll(const Vec2& screen);
    Graphic* Raycast(const Vec2& screen);
    // Whether the finger is held by the UI, or (for a finger not down) whether the mouse is over
    // an element that blocks the pointer. -1 asks about any finger.
    bool IsPointerOverGameObject(int fingerId = -1);

    GameObject* CurrentSelected() const { return _selected.Get(); }
    // Moves the selection, telling the old and the new object's SelectHandlers.
    void SetSelectedGameObject(GameObject* object);

    // Pixels a finger must move before a drag begins: 10 at 160 dpi, more on denser screens.
    float DragThreshold() const;

    // The nearest object from `from` upward with an active component implementing Handler.
    template <class Handler>
    static GameObject* FindHandler(GameObject* from);
    // Calls `call` on each active component of `object` implementing Handler; false if none.
    template <class Handler, class Call>
    static bool Execute(GameObject* object, Call&& call);

private:
    void Down(int index, int fingerId, const Vec2& position);
    void Move(int index, int fingerId, const Vec2& position);
    void Release(int index, int fingerId, const Vec2& position, bool cancelled);
    void Scroll();
    void HookInputSystem();

    Scene* _scene = nullptr;
    CanvasUpdateSystem* _canvases = nullptr;
    InputSystem* _hooked = nullptr;
    // This frame's events and whether the UI took each, for TookPointerEvent.
    struct Answered {
        PointerEvent event;
        bool claimed;
    };
    std::vector<Answered> _answered;
    std::size_t _answerCursor = 0;
    long long _answeredFrame = -1;
    std::unordered_map<int, PointerEventData> _pressed;  // fingers held by the UI
    Ref<GameObject> _selected;
};

template <class Handler>
GameObject* EventSystem::FindHandler(GameObject* from) {
    for (Transform* at = from ? &from->transform : nullptr; at; at = at->Parent()) {
        for (const auto& component : at->gameObject.Components())
            if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get()))
                return &at->gameObject;
    }
    return nullptr;
}

template <class Handler, class Call>
bool EventSystem::Execute(GameObject* object, Call&& call) {
    if (!object) return false;
    // Handlers may add or destroy components; walk a snapshot and skip what went away.
    std::vector<Ref<Component>> targets;
    for (const auto& component : object->Components())
        if (dynamic_cast<Handler*>(component.get())) targets.emplace_back(component.get());
    bool any = false;
    for (const Ref<Component>& target : targets) {
        Component* component = target.Get();
        if (!component || !component->IsAlive() || !component->IsActiveAndEnabled()) continue;
        call(*dynamic_cast<Handler*>(component));
        any = true;
    }
    return any;
}

}  // namespace zorvik
