/*
 * Owns an object's components and finds them by type, on the object itself or along the transform
 * tree. AddComponent publishes the owner through PendingOwner, constructs the component, records
 * which frame hooks it has, and passes it to Attach, which stores it and registers it with the
 * scene. The searches in children share VisitDepthFirst, while the parent search climbs the
 * transforms. Component's own template members are defined at the end because they need GameObject
 * complete.
 */
#pragma once
// A named node of the scene: a transform, an active flag and a list of components.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace zorvik {

class Scene;

class GameObject final : public Object {
    // The constructor is public but takes this private type, which friends such as Scene can name.
    struct Key {};

public:
    std::string name;
    Transform transform;
    Scene& scene;

    GameObject(Key, Scene& owner, std::string objectName);
    ~GameObject() override;

    bool IsActiveSelf() const { return _activeSelf; }
    bool IsActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // Creates a component of type T on this object; its hooks run as the Component header says.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Depth first, this object included; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its parent and so on up.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class Scene;
    friend class Component;

    // The object whose component is being constructed on this thread, null when there is none.
    // Component's constructor binds its references from it.
    static GameObject*& PendingOwner();
    void Attach(std::unique_ptr<Component> component);
    template <class T, class Visit>
    bool VisitDepthFirst(bool includeInactive, Visit&& visit) const;

    std::vector<std::unique_ptr<Component>> _components;
    // The object's own switch. SetActive changes only this one and then tells the scene; the
    // searches go by _activeInHierarchy.
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyQueued = false;
    int _sceneIndex = -1;
};

namespace detail {

// Whether T has an Update (LateUpdate) of its own or from a base between it and Component. Seen
// from a class derived from T, so that protected overrides can be named; when T cannot be probed
// (final, a private override, an overload), it is taken to have one.
template <class T>
struct HookProbe : T {
    static constexpr bool OwnUpdate() {
        // Without an override the name resolves to Component's member, so the types match and the
        // answer is false. If a class Door overrides it, the type is void (Door::*)() and the
        // answer is true. Answering true when unsure costs some empty calls, whereas a wrong false
        // would lose the updates.
        if constexpr (requires { &HookProbe::Update; })
            return !std::is_same_v<decltype(&HookProbe::Update), void (Component::*)()>;
        else
            return true;
    }
    static constexpr bool OwnLateUpdate() {
        if constexpr (requires { &HookProbe::LateUpdate; })
            return !std::is_same_v<decltype(&HookProbe::LateUpdate), void (Component::*)()>;
        else
            return true;
    }
};

template <class T>
constexpr bool HasOwnUpdate() {
    // A final class cannot be a base, so HookProbe<T> would not compile for it.
    if constexpr (std::is_final_v<T>) {
        return true;
    } else {
        return HookProbe<T>::OwnUpdate();
    }
}

template <class T>
constexpr bool HasOwnLateUpdate() {
    if constexpr (std::is_final_v<T>) {
        return true;
    } else {
        return HookProbe<T>::OwnLateUpdate();
    }
}

}  // namespace detail

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    GameObject*& pending = PendingOwner();
    // A component's constructor may itself add components, to this or another object, so the
    // previous owner is kept and put back rather than cleared to null.
    GameObject* const outer = pending;
    pending = this;
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    pending = outer;
    // Must be set before Attach, which registers the component with the scene; until then both
    // flags hold their default of true.
    component->_hasUpdate = detail::HasOwnUpdate<T>();
    component->_hasLateUpdate = detail::HasOwnLateUpdate<T>();
    T& result = *component;
    Attach(std::move(component));
    return result;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : _components) {
        if (component->IsDestroying()) continue;
        // The cast also matches classes derived from T, so asking for a base type gives the first
        // component of that family in order of addition.
        if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : _components) {
        if (component->IsDestroying()) continue;
        if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    }
    return found;
}

template <class T, class Visit>
bool GameObject::VisitDepthFirst(bool includeInactive, Visit&& visit) const {
    // An inactive object ends the descent here, so its whole subtree is skipped.
    if (!includeInactive && !_activeInHierarchy) return false;
    // True from `visit` stops the entire walk, since each level passes it straight up.
    if (visit(*this)) return true;
    for (const Transform* child : transform.Children())
        if (child->gameObject.template VisitDepthFirst<T>(includeInactive, visit)) return true;
    return false;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* result = nullptr;
    VisitDepthFirst<T>(includeInactive, [&](const GameObject& object) {
        result = object.GetComponent<T>();
        return result != nullptr;
    });
    return result;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    VisitDepthFirst<T>(includeInactive, [&](const GameObject& object) {
        for (T* found : object.GetComponents<T>()) result.push_back(found);
        // Never stops early, so every visited object contributes its matches, parents ahead of
        // their children.
        return false;
    });
    return result;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* at = &transform; at; at = at->Parent()) {
        // Skips only this object and keeps climbing, so an active ancestor can still be found
        // above an inactive child.
        if (!includeInactive && !at->gameObject._activeInHierarchy) continue;
        if (T* found = at->gameObject.GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject.GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject.GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject.GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject.GetComponentsInChildren<T>(includeInactive);
}

}  // namespace zorvik
