/*
 * Loading takes two steps: LoadSceneAdditive only queues a name on the scene's own loader, and
 * that loader's next Input phase looks up the builder, runs it under a fresh root and records the
 * root in _loaded. UnloadScene and RootOf search _loaded, so a load still pending is invisible to
 * them. Builders are shared by all scenes, while the queue and the loaded roots belong to one.
 */
#include "engine/core/scene_loader.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace zorvik {

std::map<std::string, SceneLoader::Builder>& SceneLoader::Registry() {
    static std::map<std::string, Builder> registry;
    return registry;
}

void SceneLoader::Register(const std::string& name, Builder builder) {
    // Registering a name again replaces its builder, even for loads already queued, since those
    // look it up only on completion.
    Registry()[name] = std::move(builder);
}

bool SceneLoader::IsRegistered(const std::string& name) {
    return Registry().contains(name);
}

void SceneLoader::ClearRegistry() {
    Registry().clear();
}

bool SceneLoader::LoadSceneAdditive(Scene& scene, const std::string& name,
                                    std::function<void()> onLoaded) {
    if (!IsRegistered(name)) {
        Log::Error("No scene named \"", name, "\" to load");
        return false;
    }
    SceneLoader& loader = scene.System<SceneLoader>();
    loader._scene = &scene;
    loader._pending.push_back({name, std::move(onLoaded)});
    return true;
}

bool SceneLoader::UnloadScene(Scene& scene, const std::string& name) {
    SceneLoader* loader = scene.FindSystem<SceneLoader>();
    if (!loader) return false;
    // With one name loaded twice, the oldest entry whose root still exists is taken.
    auto it =
        std::find_if(loader->_loaded.begin(), loader->_loaded.end(),
                     [&name](const auto& entry) { return entry.first == name && entry.second; });
    if (it == loader->_loaded.end()) return false;
    scene.Destroy(it->second->gameObject);
    // The object lives until the frame's end, but dropping the entry now stops RootOf from
    // returning it at once.
    loader->_loaded.erase(it);
    return true;
}

Transform* SceneLoader::RootOf(Scene& scene, const std::string& name) {
    SceneLoader* loader = scene.FindSystem<SceneLoader>();
    if (!loader) return nullptr;
    for (const auto& [loadedName, root] : loader->_loaded)
        if (loadedName == name && root) return root.Get();
    return nullptr;
}

void SceneLoader::OnFramePhase(FramePhase phase) {
    if (phase != FramePhase::Input || _pending.empty() || !_scene) return;
    // A callback may start the next load; that one waits for the frame after.
    std::vector<PendingLoad> due;
    due.swap(_pending);
    for (PendingLoad& load : due) Complete(*_scene, std::move(load));
}

void SceneLoader::Complete(Scene& scene, PendingLoad load) {
    // ClearRegistry may have run since the request; the load is then dropped and onLoaded is not
    // called.
    auto builder = Registry().find(load.name);
    if (builder == Registry().end()) {
        Log::Error("The scene \"", load.name, "\" went away before it loaded");
        return;
    }
    std::erase_if(_loaded, [](const auto& entry) { return !entry.second; });
    Transform* root = nullptr;
    {
        // In a started scene the batch's end runs the Awakes, before _loaded gets the root: RootOf
        // misses this load from an Awake but finds it from onLoaded.
        Scene::HookBatch batch(scene);
        GameObject& object = scene.CreateGameObject(load.name);
        root = &object.transform;
        builder->second(scene, *root);
    }
    _loaded.emplace_back(load.name, root);
    if (load.onLoaded) load.onLoaded();
}

void SceneLoader::ReportDemand(FrameDemand& demand) const {
    if (!_pending.empty()) demand.AddMotion();
}

}  // namespace zorvik
