#pragma once
// Named scenes loaded over the running one. A scene is a builder function registered under a
// name; loading it additively builds its objects under a root object of that name at the start
// of the next frame (as a real load would take a moment) and then calls back. Unloading destroys
// the root at the end of the frame. Several may be loaded at once, each under its own root.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_system.h"

namespace zorvik {

class Scene;
class Transform;

class SceneLoader : public SceneSystem {
public:
    // Builds a scene's objects under `root`.
    using Builder = std::function<void(Scene& scene, Transform& root)>;

    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    // Forgets every registered scene (tests).
    static void ClearRegistry();

    // Starts loading `name` over the scene; `onLoaded` runs once its objects exist. False (and
    // nothing loads) for a name nobody registered.
    static bool LoadSceneAdditive(Scene& scene, const std::string& name,
                                  std::function<void()> onLoaded = nullptr);
    // Starts unloading the loaded scene `name`; false when none is loaded.
    static bool UnloadScene(Scene& scene, const std::string& name);
    // The root of the loaded scene `name`, or null.
    static Transform* RootOf(Scene& scene, const std::string& name);

    int Priority() const override { return -100; }
    void OnFramePhase(FramePhase phase) override;
    void ReportDemand(FrameDemand& demand) const override;

private:
    struct PendingLoad {
        std::string name;
        std::function<void()> onLoaded;
    };
    static std::map<std::string, Builder>& Registry();
    void Complete(Scene& scene, PendingLoad load);

    Scene* _scene = nullptr;
    std::vector<PendingLoad> _pending;
    std::vector<std::pair<std::string, Ref<Transform>>> _loaded;
};

}  // namespace zorvik
