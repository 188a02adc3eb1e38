#pragma once
// The scene: owner of every game object, and the frame loop that calls their components.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene_system.h"

namespace zorvik {

class Scene {
public:
    // The new scene becomes the current one until it is destroyed.
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* Current();

    GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);

    // Runs the Awakes (then OnEnables) of everything built so far in execution order; until then
    // hooks wait. Starts run at the first frame.
    void Start();
    bool IsStarted() const { return _started; }

    // One whole frame, `unscaledDelta` seconds after the previous one.
    void Step(float unscaledDelta);
    // Steps `seconds` of unscaled time in frames of `frameDelta` (tests and headless tools).
    void Advance(float seconds, float frameDelta = 1.0f / 60.0f);

    // Removes the object (or component) at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Removes it now: every hook and subscription of it is gone before its memory is.
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);

    const std::vector<Transform*>& Roots() const { return _roots; }
    std::size_t ObjectCount() const { return _objects.size(); }
    // The first object with this name (or "a/b" path from a root), active or not, in hierarchy
    // order.
    GameObject* Find(std::string_view path) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Delays the Awakes of everything created while it lives, then runs them in execution order,
    // as a template instantiation or scene start does.
    class HookBatch {
    public:
        explicit HookBatch(Scene& scene);
        ~HookBatch();
        HookBatch(const HookBatch&) = delete;
        HookBatch& operator=(const HookBatch&) = delete;

    private:
        Scene& _scene;
    };

    // The scene's service of type T, made on first use.
    template <class T>
    T& System();
    template <class T>
    T* FindSystem() const;
    void AddSystem(std::unique_ptr<SceneSystem> system);

    // What the scene asks of the frame loop after the last frame: every system's report, and what
    // components requested since the last call.
    FrameDemand TakeDemand();

    void RequestQuit() { _quitRequested = true; }
    bool IsQuitRequested() const { return _quitRequested; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void Register(Component& component);
    void OnActiveChanged(GameObject& object);
    void OnParentChanged(GameObject& object);
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void WakeComponent(Component& component);
    void RefreshEnabled(Component& component);
    void FlushBatch();
    void MergeNewComponents();
    void RunStarts();
    void RunUpdates(bool late);
    void RebuildUpdateLists();
    void RunPhase(FramePhase phase);
    void ProcessDestroyQueue();
    void DisableAndDestroyHooks(GameObject& object);
    void ReleaseObject(GameObject& object);
    void Unregister(Component& component);
    void RemoveRoot(Transform& root);
    void SortSystems();
    static bool RunsBefore(const Component* a, const Component* b);
    template <class List>
    static void SortByOrder(List& list);
    template <class Visit>
    void ForEachObject(bool includeInactive, Visit&& visit) const;

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Transform*> _roots;
    std::vector<Component*> _registry;  // sorted by (execution order, creation)
    // The registry's components with an Update (LateUpdate) of their own, in the same order.
    std::vector<Component*> _updaters;
    std::vector<Component*> _lateUpdaters;
    std::vector<Component*> _newComponents;
    std::vector<Ref<Component>> _pendingStarts;
    std::vector<Ref<Component>> _batched;
    std::vector<Ref<GameObject>> _destroyQueue;
    std::vector<Ref<Component>> _componentDestroyQueue;
    std::vector<std::unique_ptr<SceneSystem>> _systems;
    std::unordered_map<std::type_index, SceneSystem*> _systemsByType;
    bool _systemsSorted = true;
    bool _registryHasHoles = false;
    bool _started = false;
    bool _quitRequested = false;
    bool _tearingDown = false;
    int _batchDepth = 1;  // the scene itself is one batch until Start
    unsigned long long _nextSequence = 0;
    Scene* _previousCurrent = nullptr;
};

template <class Visit>
void Scene::ForEachObject(bool includeInactive, Visit&& visit) const {
    std::vector<const Transform*> stack(_roots.rbegin(), _roots.rend());
    while (!stack.empty()) {
        const Transform* at = stack.back();
        stack.pop_back();
        if (!includeInactive && !at->gameObject.IsActiveInHierarchy()) continue;
        if (visit(at->gameObject)) return;
        const auto& children = at->Children();
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    T* result = nullptr;
    ForEachObject(includeInactive, [&](const GameObject& object) {
        result = object.GetComponent<T>();
        return result != nullptr;
    });
    return result;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> result;
    ForEachObject(includeInactive, [&](const GameObject& object) {
        for (T* found : object.GetComponents<T>()) result.push_back(found);
        return false;
    });
    return result;
}

template <class T>
T& Scene::System() {
    if (T* existing = FindSystem<T>()) return *existing;
    auto system = std::make_unique<T>();
    T& result = *system;
    AddSystem(std::move(system));
    return result;
}

template <class T>
T* Scene::FindSystem() const {
    auto it = _systemsByType.find(std::type_index(typeid(T)));
    return it == _systemsByType.end() ? nullptr : static_cast<T*>(it->second);
}

// Shortcuts for game code, acting on the object's own scene.
void Destroy(GameObject& object);
void Destroy(Component& component);
void DestroyImmediate(GameObject& object);
void DestroyImmediate(Component& component);

}  // namespace zorvik
