/*
 * Owns the game objects and drives their components' hooks through creation, activation, the frame
 * and destruction. New components wait in _newComponents until Step merges them into the sorted
 * _registry and rebuilds the update lists from it. Work put off for later is held as Refs and
 * checked again before use, because a hook may destroy other objects or its own. Destroy marks and
 * queues, and Step empties the queues twice a frame; DestroyImmediate runs the hooks and frees the
 * memory at once.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/redraw.h"
#include "engine/core/time.h"

namespace zorvik {

namespace {
Scene* g_current = nullptr;
}  // namespace

// Sequence numbers are handed out once per registration, so ties in order fall back to age and the
// result is the same in each run.
bool Scene::RunsBefore(const Component* a, const Component* b) {
    if (a->_order != b->_order) return a->_order < b->_order;
    return a->_sequence < b->_sequence;
}

template <class List>
void Scene::SortByOrder(List& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return RunsBefore(&*a, &*b); });
}

// Scenes nest: the one that was current is remembered and comes back when this one ends.
Scene::Scene() : _previousCurrent(g_current) {
    g_current = this;
    Time::Reset();
    Redraw::Reset();
}

Scene::~Scene() {
    _tearingDown = true;
    while (!_roots.empty()) DestroyImmediate(_roots.back()->gameObject);
    // The systems go after the objects, whose release still notifies them.
    _systemsByType.clear();
    _systems.clear();
    if (g_current == this) g_current = _previousCurrent;
}

Scene* Scene::Current() {
    return g_current;
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(GameObject::Key{}, *this, std::move(name));
    GameObject& created = *object;
    // The object's own slot in _objects, which lets ReleaseObject remove it without a search.
    created._sceneIndex = int(_objects.size());
    _objects.push_back(std::move(object));
    if (parent) {
        created.transform._parent = parent;
        parent->_children.push_back(&created.transform);
        created._activeInHierarchy = parent->gameObject._activeInHierarchy;
    } else {
        _roots.push_back(&created.transform);
    }
    return created;
}

void Scene::Start() {
    if (_started) return;
    // Set before the flush, so that a hook calling Start or Step cannot take a second level off
    // _batchDepth.
    _started = true;
    if (--_batchDepth == 0) FlushBatch();
}

// While a batch lives, components added or activated are queued instead of woken. Batches nest:
// only the end that brings the depth to 0 flushes.
Scene::HookBatch::HookBatch(Scene& scene) : _scene(scene) {
    ++_scene._batchDepth;
}

Scene::HookBatch::~HookBatch() {
    if (--_scene._batchDepth == 0) _scene.FlushBatch();
}

// ---- registration and activation -------------------------------------------------------------

void Scene::Register(Component& component) {
    // Read once and stored, because _registry must stay sorted by this value for the merge.
    component._order = component.ExecutionOrder();
    component._sequence = _nextSequence++;
    _newComponents.push_back(&component);
    // On an inactive object nothing is woken; Activate finds the component later through the
    // object's own list.
    if (!component.gameObject._activeInHierarchy) return;
    if (_batchDepth > 0) {
        _batched.emplace_back(&component);
    } else {
        WakeComponent(component);
    }
}

// Gives a component its one Awake, then OnEnable if it is enabled. Repeated calls do no harm,
// since both steps check their flags.
void Scene::WakeComponent(Component& component) {
    if (component._destroyed || !component.IsAlive()) return;
    if (!component._awoken) {
        if (!component.gameObject._activeInHierarchy) return;
        // Set before the hook, so that an Awake that toggles its own object does not run again.
        component._awoken = true;
        const Ref<Component> guard(component);
        component.Awake();
        // Awake may have destroyed the component at once; then its memory is gone.
        if (!guard) return;
    }
    RefreshEnabled(component);
}

// Compares what the component should be with what it was last told and calls a hook only on a
// difference, so OnEnable and OnDisable alternate.
void Scene::RefreshEnabled(Component& component) {
    const bool should = component._awoken && !component._destroyed && component._enabled &&
                        component.gameObject._activeInHierarchy && component.IsAlive();
    if (should && !component._enableNotified) {
        component._enableNotified = true;
        // Enabling, disabling and enabling again before the first Start queues it twice; RunStarts
        // skips the second entry by _started.
        if (!component._started) _pendingStarts.emplace_back(&component);
        component.OnEnable();
    } else if (!should && component._enableNotified) {
        component._enableNotified = false;
        component.OnDisable();
    }
}

void Scene::FlushBatch() {
    while (!_batched.empty()) {
        std::vector<Ref<Component>> batch;
        // Swapped out first: a hook that opens and closes a HookBatch calls FlushBatch again,
        // which must not touch the list being walked.
        batch.swap(_batched);
        // The sort dereferences each Ref, so dead ones have to go first.
        std::erase_if(batch, [](const Ref<Component>& c) { return !c; });
        SortByOrder(batch);
        // Every Awake of the batch first, then the OnEnables, so that an OnEnable may rely on
        // anything another component set up in its Awake.
        for (const Ref<Component>& ref : batch) {
            Component* component = ref.Get();
            // A component registered and then reactivated within one batch is listed twice;
            // _awoken skips the repeat.
            if (!component || component->_awoken || component->_destroyed) continue;
            // If its object was switched off meanwhile, it stays asleep until the next Activate
            // collects it.
            if (!component->IsAlive() || !component->gameObject._activeInHierarchy) continue;
            component->_awoken = true;
            component->Awake();
        }
        for (const Ref<Component>& ref : batch)
            if (Component* component = ref.Get()) RefreshEnabled(*component);
    }
}

void Scene::OnActiveChanged(GameObject& object) {
    const Transform* parent = object.transform.Parent();
    const bool parentActive = !parent || parent->gameObject._activeInHierarchy;
    const bool active = parentActive && object._activeSelf;
    // Switching on an object under an inactive parent changes only its own flag: both sides are
    // false here and no hook runs.
    if (active == object._activeInHierarchy) return;
    if (active) {
        Activate(object);
    } else {
        Deactivate(object);
    }
}

void Scene::OnParentChanged(GameObject& object) {
    // The new parent may differ in activity from the old one, so the state is worked out afresh.
    OnActiveChanged(object);
}

namespace {

// The objects under `root` (itself included, parents before children) whose hierarchy-active flag
// would change to `active`, with the flag already set.
std::vector<Ref<GameObject>> FlipSubtree(GameObject& root, bool active) {
    std::vector<Ref<GameObject>> flipped;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* at = stack.back();
        stack.pop_back();
        // A branch already in the wanted state is left out with everything below it.
        if (at->IsActiveInHierarchy() == active) continue;
        // An object switched off by itself stays off and keeps its children off.
        if (active && !at->IsActiveSelf()) continue;
        flipped.emplace_back(at);
        const auto& children = at->transform.Children();
        // Pushed in reverse so that they pop in sibling order: for children A and B, A and all
        // below it come before B.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(&(*it)->gameObject);
    }
    return flipped;
}

}  // namespace

void Scene::Activate(GameObject& root) {
    std::vector<Ref<GameObject>> flipped = FlipSubtree(root, true);
    // All flags change before the first hook, so a hook sees the whole subtree active.
    for (const Ref<GameObject>& object : flipped) object->_activeInHierarchy = true;
    std::vector<Ref<Component>> components;
    for (const Ref<GameObject>& object : flipped)
        for (const auto& component : object->_components) components.emplace_back(component.get());
    if (_batchDepth > 0) {
        _batched.insert(_batched.end(), components.begin(), components.end());
        return;
    }
    // Outside a batch the hooks run in hierarchy order, not by ExecutionOrder, and each component
    // gets both Awake and OnEnable before the next. An earlier hook may have destroyed this one or
    // switched its object off.
    for (const Ref<Component>& component : components)
        if (component && component->gameObject._activeInHierarchy) WakeComponent(*component);
}

void Scene::Deactivate(GameObject& root) {
    std::vector<Ref<GameObject>> flipped = FlipSubtree(root, false);
    for (const Ref<GameObject>& object : flipped) object->_activeInHierarchy = false;
    for (const Ref<GameObject>& object : flipped) {
        if (!object) continue;
        // A copy, because an OnDisable may add or remove components of this object.
        std::vector<Ref<Component>> components;
        for (const auto& component : object->_components) components.emplace_back(component.get());
        for (const Ref<Component>& component : components)
            if (component) RefreshEnabled(*component);
        if (!object) continue;
        // By index, since a system added during the call may move the vector's storage.
        for (std::size_t i = 0; i < _systems.size(); ++i)
            _systems[i]->OnGameObjectDeactivated(*object);
    }
}

// ---- the frame -------------------------------------------------------------------------------

void Scene::Step(float unscaledDelta) {
    if (!_started) Start();
    Time::Advance(unscaledDelta);
    RunPhase(FramePhase::Input);
    // Brings in what was registered since the last merge, so that it can update in this frame.
    MergeNewComponents();
    RunStarts();
    // Components created by a Start are merged here and update in the same frame; those created
    // during an Update wait for the next one.
    MergeNewComponents();
    RunUpdates(false);
    RunPhase(FramePhase::AfterUpdate);
    RunUpdates(true);
    RunPhase(FramePhase::AfterLateUpdate);
    // Objects destroyed during the updates are gone before PrepareRender looks at the scene.
    ProcessDestroyQueue();
    RunPhase(FramePhase::PrepareRender);
    Redraw::Decide();
    RunPhase(FramePhase::Render);
    RunPhase(FramePhase::EndOfFrame);
    // Takes what the render phases queued, so that it does not linger into the next frame.
    ProcessDestroyQueue();
    RunPhase(FramePhase::FrameEnd);
}

void Scene::Advance(float seconds, float frameDelta) {
    if (frameDelta <= 0) frameDelta = 1.0f / 60.0f;
    // The small addition counts a quotient of 2.99999 as 3 frames. For 1 second in steps of 0.3 it
    // gives 3 frames, and the rest of 0.1 becomes a shorter fourth.
    const int frames = int(std::floor(seconds / frameDelta + 1e-4f));
    for (int i = 0; i < frames; ++i) Step(frameDelta);
    const float rest = seconds - float(frames) * frameDelta;
    if (rest > 1e-6f) Step(rest);
}

void Scene::MergeNewComponents() {
    // Holes are slots set to null by Unregister; they alone are reason enough to rebuild.
    if (_newComponents.empty() && !_registryHasHoles) return;
    std::erase(_registry, nullptr);
    std::vector<Component*> fresh;
    fresh.swap(_newComponents);
    SortByOrder(fresh);
    std::vector<Component*> merged;
    merged.reserve(_registry.size() + fresh.size());
    // Both inputs are sorted by RunsBefore, so one linear pass keeps the registry in order.
    std::merge(_registry.begin(), _registry.end(), fresh.begin(), fresh.end(),
               std::back_inserter(merged), RunsBefore);
    _registry.swap(merged);
    // Positions have moved, and Unregister writes to the slot this index names.
    for (std::size_t i = 0; i < _registry.size(); ++i) _registry[i]->_registryIndex = int(i);
    RebuildUpdateLists();
    _registryHasHoles = false;
}

void Scene::RebuildUpdateLists() {
    _updaters.clear();
    _lateUpdaters.clear();
    for (Component* component : _registry) {
        // -1 means not in the list, which Unregister checks before it clears a slot.
        component->_updateIndex = component->_lateUpdateIndex = -1;
        if (component->_hasUpdate) {
            component->_updateIndex = int(_updaters.size());
            _updaters.push_back(component);
        }
        if (component->_hasLateUpdate) {
            component->_lateUpdateIndex = int(_lateUpdaters.size());
            _lateUpdaters.push_back(component);
        }
    }
}

void Scene::RunStarts() {
    // Starts may enable further components; their Starts run in the same frame, a few rounds deep.
    for (int round = 0; round < 8 && !_pendingStarts.empty(); ++round) {
        std::vector<Ref<Component>> starts;
        starts.swap(_pendingStarts);
        std::erase_if(starts, [](const Ref<Component>& c) { return !c; });
        SortByOrder(starts);
        for (const Ref<Component>& ref : starts) {
            Component* component = ref.Get();
            // A component disabled before its Start is dropped here; RefreshEnabled queues it
            // again at its next enabling.
            if (!component || component->_started || !component->_enableNotified) continue;
            if (!component->IsAlive()) continue;
            component->_started = true;
            component->Start();
        }
    }
}

void Scene::RunUpdates(bool late) {
    const std::vector<Component*>& list = late ? _lateUpdaters : _updaters;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        // Null marks a component destroyed earlier, perhaps by an Update in this very pass. One
        // enabled during the pass has had no Start yet and is passed over.
        if (!component || !component->_started || !component->_enableNotified) continue;
        if (!component->IsAlive()) continue;
        if (late) {
            component->LateUpdate();
        } else {
            component->Update();
        }
    }
}

void Scene::SortSystems() {
    if (_systemsSorted) return;
    // Lower priorities run first; equal ones keep the order in which they were added.
    std::stable_sort(_systems.begin(), _systems.end(),
                     [](const auto& a, const auto& b) { return a->Priority() < b->Priority(); });
    _systemsSorted = true;
}

void Scene::RunPhase(FramePhase phase) {
    SortSystems();
    // A system added during the phase lands at the end and still gets this phase; it is sorted in
    // at the next one.
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnFramePhase(phase);
}

FrameDemand Scene::TakeDemand() {
    FrameDemand demand = FrameDemand::TakeRequests();
    for (const auto& system : _systems) system->ReportDemand(demand);
    return demand;
}

void Scene::AddSystem(std::unique_ptr<SceneSystem> system) {
    SceneSystem& added = *system;
    // Keyed by the concrete type: a second system of the same type takes over the lookup, while
    // both go on receiving phases.
    _systemsByType[std::type_index(typeid(added))] = &added;
    _systems.push_back(std::move(system));
    _systemsSorted = false;
}

// ---- destruction -----------------------------------------------------------------------------

namespace {
// Marks a whole subtree without calling a hook. IsAlive turns false at once, but a Ref still
// reaches the objects, because only Dead reads as null.
void MarkDestroying(GameObject& root) {
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* at = stack.back();
        stack.pop_back();
        for (const auto& component : at->Components())
            if (component->IsAlive()) *component->Life() = LifeState::Destroying;
        if (at->IsAlive()) *at->Life() = LifeState::Destroying;
        for (Transform* child : at->transform.Children()) stack.push_back(&child->gameObject);
    }
}
}  // namespace

void Scene::Destroy(GameObject& object) {
    if (object._destroyQueued) return;
    object._destroyQueued = true;
    MarkDestroying(object);
    // If a parent and its child are both queued and the parent goes first, the child's Ref reads
    // null and is skipped.
    _destroyQueue.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
    // A component already marked along with its object needs no entry of its own.
    if (component._destroyed || !component.IsAlive()) return;
    *component.Life() = LifeState::Destroying;
    _componentDestroyQueue.emplace_back(&component);
}

void Scene::ProcessDestroyQueue() {
    // Hooks may queue further destruction, so this goes on until both queues are empty.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        std::vector<Ref<GameObject>> objects;
        objects.swap(_destroyQueue);
        for (const Ref<GameObject>& object : objects)
            if (object) DestroyImmediate(*object);
        std::vector<Ref<Component>> components;
        components.swap(_componentDestroyQueue);
        for (const Ref<Component>& component : components)
            if (component) DestroyImmediate(*component);
    }
}

void Scene::DisableAndDestroyHooks(GameObject& root) {
    // Parents before children, OnDisable of everything first, then OnDestroy.
    std::vector<Ref<Component>> components;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* at = stack.back();
        stack.pop_back();
        for (const auto& component : at->_components) components.emplace_back(component.get());
        const auto& children = at->transform.Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(&(*it)->gameObject);
    }
    for (const Ref<Component>& component : components) {
        // ReleaseObject comes here again for each child; components already dealt with are
        // skipped.
        if (!component || component->_destroyed) continue;
        if (component->_enableNotified) {
            component->_enableNotified = false;
            component->OnDisable();
        }
    }
    for (const Ref<Component>& component : components) {
        if (!component || component->_destroyed) continue;
        component->_destroyed = true;
        // A component that was never awake gets no OnDestroy.
        if (component->_awoken) component->OnDestroy();
    }
}

void Scene::DestroyImmediate(GameObject& object) {
    if (object._sceneIndex < 0) return;  // already on its way out
    const Ref<GameObject> guard(object);
    MarkDestroying(object);
    object._destroyQueued = true;
    DisableAndDestroyHooks(object);
    // A hook may have destroyed this same object with a nested call, which then did the rest.
    if (!guard || object._sceneIndex < 0) return;
    if (Transform* parent = object.transform._parent) {
        auto& siblings = parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &object.transform));
        object.transform._parent = nullptr;
    } else {
        RemoveRoot(object.transform);
    }
    ReleaseObject(object);
}

void Scene::RemoveRoot(Transform& root) {
    // From the back: teardown and most destroys take recent roots.
    auto it = std::find(_roots.rbegin(), _roots.rend(), &root);
    // A reverse iterator's base is one element further on: with roots A, B, C and B found, base()
    // is C and next(it).base() is B.
    if (it != _roots.rend()) _roots.erase(std::next(it).base());
}

// Frees an object that has been detached and whose hooks have run. Each child is detached before
// its own hooks are called, so none is released twice.
void Scene::ReleaseObject(GameObject& object) {
    // Children first; anything moved under the object by a hook meanwhile goes with it.
    while (!object.transform._children.empty()) {
        GameObject& child = object.transform._children.back()->gameObject;
        object.transform._children.pop_back();
        child.transform._parent = nullptr;
        MarkDestroying(child);
        DisableAndDestroyHooks(child);
        ReleaseObject(child);
    }
    for (const auto& component : object._components) {
        // Taken out of the lists before the systems hear of it.
        Unregister(*component);
        for (std::size_t i = 0; i < _systems.size(); ++i)
            _systems[i]->OnComponentDestroyed(*component);
    }
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnGameObjectDestroyed(object);

    const int index = object._sceneIndex;
    // Tells a DestroyImmediate arriving from here on that the object is already going.
    object._sceneIndex = -1;
    std::unique_ptr<GameObject> owned = std::move(_objects[std::size_t(index)]);
    // The last object fills the gap: removing slot 1 of 4 moves slot 3 there and corrects its
    // index. When the object is itself last, its slot is already null and must not be used.
    if (std::size_t(index) + 1 != _objects.size()) {
        _objects[std::size_t(index)] = std::move(_objects.back());
        _objects[std::size_t(index)]->_sceneIndex = index;
    }
    _objects.pop_back();
    // The destructors run only now, with _objects consistent again.
    owned.reset();
}

void Scene::DestroyImmediate(Component& component) {
    if (component._destroyed) return;
    const Ref<Component> guard(component);
    *component.Life() = LifeState::Destroying;
    if (component._enableNotified) {
        component._enableNotified = false;
        component.OnDisable();
    }
    // OnDisable may have destroyed the component itself, so both its memory and its flag are
    // checked.
    if (!guard || component._destroyed) return;
    component._destroyed = true;
    if (component._awoken) component.OnDestroy();
    if (!guard) return;
    Unregister(component);
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnComponentDestroyed(component);
    auto& list = component.gameObject._components;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const auto& owned) { return owned.get() == &component; });
    // Frees the component; the reference must not be used after this.
    if (it != list.end()) list.erase(it);
}

void Scene::Unregister(Component& component) {
    // Cleared rather than erased, because RunUpdates may be walking the list by index.
    if (component._updateIndex >= 0) _updaters[std::size_t(component._updateIndex)] = nullptr;
    if (component._lateUpdateIndex >= 0)
        _lateUpdaters[std::size_t(component._lateUpdateIndex)] = nullptr;
    component._updateIndex = component._lateUpdateIndex = -1;
    if (component._registryIndex >= 0) {
        _registry[std::size_t(component._registryIndex)] = nullptr;
        component._registryIndex = -1;
        _registryHasHoles = true;
    } else {
        // Without an index it has not been merged yet and can only be waiting here.
        std::erase(_newComponents, &component);
    }
}

GameObject* Scene::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view head = path.substr(0, slash);
        for (Transform* root : _roots) {
            if (root->gameObject.name != head) continue;
            // Several roots may share a name, so the search goes on until one holds the rest of
            // the path: "Level/Door/Handle" looks for "Door/Handle" under each "Level".
            if (Transform* found = root->Find(path.substr(slash + 1))) return &found->gameObject;
        }
        return nullptr;
    }
    GameObject* result = nullptr;
    ForEachObject(true, [&](const GameObject& object) {
        if (object.name != path) return false;
        result = const_cast<GameObject*>(&object);
        return true;
    });
    return result;
}

// These free functions use the target's own scene, which need not be the current one.
void Destroy(GameObject& object) {
    object.scene.Destroy(object);
}
void Destroy(Component& component) {
    component.gameObject.scene.Destroy(component);
}
void DestroyImmediate(GameObject& object) {
    object.scene.DestroyImmediate(object);
}
void DestroyImmediate(Component& component) {
    component.gameObject.scene.DestroyImmediate(component);
}

}  // namespace zorvik
