#pragma once
// Levels held as scenes of their own: the current level's scene is loaded over the main scene and
// the previous one unloaded when the next comes. The level follows the stored level number
// through a list of scene names; debug mode always loads one named scene.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/runtimes/level_progress.h"

namespace zorvik {

class SceneLevelController : public Component {
public:
    static inline Event<> OnPreLevelDestroyed;
    // The previous level's scene name, before it is unloaded.
    static inline Event<const std::string&> OnLevelCompleted;
    // A level scene starts loading.
    static inline Event<const std::string&> OnLevelLoaded;

    std::vector<std::string> levels;
    bool debugMode = false;
    std::string debugLevelName;
    // The stored level number the list follows (the game's saved level unless set).
    LevelProgress levelProgress = LevelProgress::Saved();

    void CalculateCurrentLevelIndex();
    void IncreaseLevel();
    void DecreaseLevel();
    // Stores `lv` as the level number; the index stays until it is computed again.
    void SetLevel(int lv);
    // Unloads the level scene in place (if any) and loads the current one; `onFinishCallback`
    // runs once it has loaded. False, with the reason in the log, when there is nothing to load.
    bool PrepareNewLevel(std::function<void()> onFinishCallback = nullptr);
    // Unloads the level scene in place, as the next level would, and loads none.
    void UnloadLevel();

    int Index() const { return _index; }
    int LevelCount() const { return _levelCount; }
    bool HasLevel() const { return _hasLevel; }
    const std::string& LastLevel() const { return _lastLevel; }

protected:
    void Awake() override { CalculateCurrentLevelIndex(); }

private:
    int Wrapped(int index) const;

    int _index = 0;
    int _levelCount = 0;
    bool _hasLevel = false;
    std::string _lastLevel;
};

}  // namespace zorvik
