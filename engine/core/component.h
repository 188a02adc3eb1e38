#pragma once
// Base of every behaviour attached to a game object. The scene calls the hooks at the moments the
// game code expects:
//   Awake       once, when the component exists on an active object (deferred while the object is
//               inactive, or while a scene or template is being built)
//   OnEnable    each time it becomes enabled on an active object
//   Start       once, before its first Update
//   Update, LateUpdate   every frame while enabled and active (only for a class that overrides it:
//               the others are left off the scene's frame lists when they are added)
//   OnDisable   each time it stops being enabled and active (also before it is destroyed)
//   OnDestroy   once, when it is destroyed, if it was ever awake
// Within one batch (the scene start, one template instantiation) Awakes run in ascending
// ExecutionOrder, then by creation; Starts of one frame likewise; Updates every frame likewise.

#include <vector>

#include "engine/core/object.h"

namespace zorvik {

class GameObject;
class Transform;
class Scene;

class Component : public Object {
public:
    GameObject& gameObject;
    Transform& transform;

    ~Component() override;

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an active object, and awake: what decides whether Update runs.
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return _started; }

    // Lower runs earlier. Override to place a class ahead of (negative) or behind the default 0.
    virtual int ExecutionOrder() const { return 0; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

protected:
    Component();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Scene;
    friend class GameObject;

    bool _enabled = true;
    bool _awoken = false;
    bool _enableNotified = false;  // OnEnable delivered and OnDisable not yet
    bool _started = false;
    bool _destroyed = false;
    bool _hasUpdate = true;
    bool _hasLateUpdate = true;
    int _order = 0;
    unsigned long long _sequence = 0;
    int _registryIndex = -1;
    int _updateIndex = -1;      // in the scene's Update list
    int _lateUpdateIndex = -1;  // in its LateUpdate list
};

}  // namespace zorvik

// The template members above are defined there, once GameObject is complete.
#include "engine/core/game_object.h"
