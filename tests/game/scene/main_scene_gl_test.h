#pragma once
// The whole game built on the offscreen GL driver at the default window, with an in-memory store:
// the shared start of the tests that look at the assembled game's screens.

#include "engine/input/input_system.h"
#include "engine/platform/paths.h"
#include "engine/store/store.h"
#include "game/scene/main_scene.h"
#include "tests/engine/render/gl_fixture.h"

namespace zorvik::testing {

class MainSceneGlTest : public GlTest {
protected:
    void SetUp() override {
        OpenContext(540, 960);
        if (!platform) return;
        Store::OpenInMemory();
    }
    void TearDown() override { Store::Close(); }

    // The game with its renderer and input, started but not yet stepped; of the frames stepped,
    // those between the pictures read are drawn only now and then (see DrawEvery).
    MainScene StartWholeGame(Scene& scene) {
        AddRenderer(scene);
        scene.System<InputSystem>();
        MainSceneOptions options;
        options.contentDir = Paths::ContentDirectory();
        options.withSound = false;
        MainScene built = BuildMainScene(scene, options);
        EXPECT_TRUE(built.fatalErrors.empty());
        scene.Start();
        DrawEvery(scene);
        return built;
    }

    void Step(Scene& scene, int frames, float delta = 1.0f / 60) {
        for (int i = 0; i < frames; ++i) {
            platform->PumpEvents();
            scene.Step(delta);
        }
    }
};

}  // namespace zorvik::testing
