#pragma once
// A playable scene of the puzzle on its own, without the screens of the game shell: the stage set,
// the game manager and gameplay controller, the levels from content/ and a small flow that walks
// the states the screens would (intro, loading, menu, and back to the menu after a finish). In the
// menu a tap anywhere, or two seconds after the ship has arrived, starts play. The desktop game
// runs it until the full scene is assembled.

#include <string>

#include "engine/core/scene.h"
#include "game/puzzle/grid_level_data.h"

namespace zorvik {

class GameManager;
class GameplayController;
class GridLevelController;
class LevelLoader;
struct StageSet;

class StagePreview {
public:
    StagePreview() = delete;

    // The game flow's objects over a stage set, wired as the main scene wires them: the game
    // manager leads to the gameplay controller, its level controller and the loader with the
    // set's ships and dock. The levels are left to the caller.
    struct Game {
        GameObject* object = nullptr;
        GameManager* manager = nullptr;
        GameplayController* gameplay = nullptr;
        GridLevelController* levels = nullptr;
        LevelLoader* loader = nullptr;
    };
    static Game BuildGame(Scene& scene, const StageSet& set);

    static void Build(Scene& scene);
    // The box shown when no level can be read from content/: every kind of block once.
    static std::shared_ptr<GridLevelData> SampleStage();
    static std::string ContentDir();
};

}  // namespace zorvik
