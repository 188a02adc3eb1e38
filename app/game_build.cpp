/*
 * Hands the app's options to the builder of the main scene and reports what kept it from being
 * built.
 */
#include "app/game_build.h"

#include <cstdio>
#include <string>

#include "engine/core/core.h"
#include "engine/platform/paths.h"
#include "game/scene/main_scene.h"

namespace zorvik {

bool BuildGame(Scene& scene, const AppOptions& options, bool withSound) {
    MainSceneOptions sceneOptions;
    sceneOptions.contentDir = Paths::ContentDirectory();
    sceneOptions.autoplayLevels = options.autoplayLevels;
    sceneOptions.withSound = withSound;
    const MainScene built = BuildMainScene(scene, sceneOptions);
    // Prints every fatal error before the result is returned, so one run shows all that the
    // builder reported.
    for (const std::string& error : built.fatalErrors)
        std::fprintf(stderr, "zorvik: %s\n", error.c_str());
    return built.fatalErrors.empty();
}

}  // namespace zorvik
