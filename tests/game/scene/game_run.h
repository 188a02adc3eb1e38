#pragma once
// One run of the assembled game, headless, up to its menu: `play` acts there, then the run ends as
// a quit would and the store is closed and opened again, as the next start of the program finds
// it.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/core.h"
#include "engine/platform/paths.h"
#include "engine/store/store.h"
#include "game/core/game_manager.h"
#include "game/scene/main_scene.h"

namespace zorvik {

// Builds the game into `scene` and plays it headless up to its menu; a failure is reported and
// the game is returned as far as it came.
inline MainScene StartToMenu(Scene& scene) {
    MainSceneOptions options;
    options.contentDir = Paths::ContentDirectory();
    options.withSound = false;
    MainScene built = BuildMainScene(scene, options);
    if (!built.fatalErrors.empty()) {
        ADD_FAILURE() << built.fatalErrors.front();
        return built;
    }
    scene.Start();
    for (int frame = 0; frame < 60 * 20 && built.gameManager->CurrentGameState() != GameState::Menu;
         ++frame)
        scene.Step(1.0f / 60);
    EXPECT_EQ(built.gameManager->CurrentGameState(), GameState::Menu);
    return built;
}

inline void RunToMenu(const std::string& dataDir, const std::function<void(Scene&)>& play,
                      const std::string& contentDir = {}) {
    {
        Scene scene;
        MainSceneOptions options;
        options.contentDir = contentDir.empty() ? Paths::ContentDirectory() : contentDir;
        options.withSound = false;
        const MainScene built = BuildMainScene(scene, options);
        ASSERT_TRUE(built.fatalErrors.empty()) << built.fatalErrors.front();
        scene.Start();
        for (int frame = 0;
             frame < 60 * 20 && built.gameManager->CurrentGameState() != GameState::Menu; ++frame)
            scene.Step(1.0f / 60);
        ASSERT_EQ(built.gameManager->CurrentGameState(), GameState::Menu);
        play(scene);
        scene.Step(1.0f / 60);
    }
    Store::Close();
    Store::Open(dataDir);
}

}  // namespace zorvik
