#pragma once
// The game's one scene, assembled as a designer would lay it out in an editor: saved state first,
// then the world and its cameras, the puzzle and the game flow, the economy, sound, and the
// screens.

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "game/retention/retention_builder.h"

namespace zorvik {

class AutoplayBot;
class BonusRun;
class GameManager;
class GameplayController;
class MainMenu;

struct MainSceneOptions {
    std::string contentDir;  // the content/ folder
    int autoplayLevels = 0;  // > 0: a bot plays that many levels, then the game quits
    bool withSound = true;   // false headless: no clips are rendered at all
};

struct MainScene {
    GameManager* gameManager = nullptr;
    GameplayController* gameplayController = nullptr;
    AutoplayBot* autoplay = nullptr;
    // The road runner offered between levels.
    BonusRun* bonusRun = nullptr;
    // The menu's main page, which the tab bar opens by default.
    MainMenu* mainMenu = nullptr;
    // Its buttons and pop-ups: login rewards, the wheel, daily missions, notifications, rating.
    Retention retention;
    // Content the game cannot run without that failed to load, one line each; empty when fine.
    std::vector<std::string> fatalErrors;
};

// Builds every object of the game into `scene` (before Scene::Start).
MainScene BuildMainScene(Scene& scene, const MainSceneOptions& options);

}  // namespace zorvik
