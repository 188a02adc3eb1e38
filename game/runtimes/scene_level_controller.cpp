/*
 * Keeps at most one level scene loaded over the main one and picks its name from a list that wraps
 * round. The stored level number counts from 1 and sets the index, while PrepareNewLevel swaps the
 * scenes and raises the static events on the way.
 */
#include "game/runtimes/scene_level_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"

namespace zorvik {

int SceneLevelController::Wrapped(int index) const {
    const int count = int(levels.size());
    if (count == 0) return 0;
    const int r = index % count;
    // The remainder keeps the sign of `index`: with 5 levels, -1 becomes 4 and 6 becomes 1.
    return r < 0 ? r + count : r;
}

void SceneLevelController::CalculateCurrentLevelIndex() {
    _levelCount = levelProgress.get();
    // An empty list has nothing to wrap into: the index stays 0 and loading says why.
    _index = Wrapped(_levelCount - 1);
}

void SceneLevelController::IncreaseLevel() {
    ++_index;
    levelProgress.increase();
    _index = Wrapped(_index);
}

void SceneLevelController::DecreaseLevel() {
    // Stops at the first level instead of wrapping, and leaves the stored number alone.
    _index = std::max(_index - 1, 0);
}

void SceneLevelController::SetLevel(int lv) {
    levelProgress.set(lv);
}

void SceneLevelController::UnloadLevel() {
    if (!_hasLevel) return;
    OnPreLevelDestroyed.Raise();
    OnLevelCompleted.Raise(_lastLevel);
    SceneLoader::UnloadScene(gameObject.scene, _lastLevel);
    _hasLevel = false;
}

bool SceneLevelController::PrepareNewLevel(std::function<void()> onFinishCallback) {
    std::string next;
    if (debugMode) {
        next = debugLevelName;
    } else if (!levels.empty()) {
        next = levels[std::size_t(Wrapped(_index))];
    }
    // Checked before unloading, so a failure leaves the present level in place.
    if (next.empty() || !SceneLoader::IsRegistered(next)) {
        Log::Error(next.empty() ? std::string("No level scene to load: the list of levels is empty")
                                : "No level scene named \"" + next + "\"");
        return false;
    }
    UnloadLevel();
    _hasLevel = true;
    _lastLevel = next;
    OnLevelLoaded.Raise(_lastLevel);
    SceneLoader::LoadSceneAdditive(gameObject.scene, _lastLevel, std::move(onFinishCallback));
    return true;
}

}  // namespace zorvik
