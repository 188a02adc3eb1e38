// Screens of the assembled game that the real binary reaches only through a player's choices (a
// lost level, the settings), drawn on the offscreen GL driver and checked where a player looks.
// The pictures are kept in the build tree (test-output/screenshots/scene_*.png).

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/input_system.h"
#include "engine/platform/paths.h"
#include "engine/store/store.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_controller.h"
#include "game/scene/main_scene.h"
#include "game/ui/settings_panel.h"
#include "tests/engine/render/gl_fixture.h"

namespace zorvik {
namespace {

class MainSceneLookTest : public testing::GlTest {
protected:
    void SetUp() override {
        OpenContext(540, 960);
        if (!platform) return;
        Store::OpenInMemory();
    }
    void TearDown() override { Store::Close(); }

    // The whole game, drawn, stepped until its menu shows.
    MainScene Build(Scene& scene) {
        AddRenderer(scene);
        scene.System<InputSystem>();
        MainSceneOptions options;
        options.contentDir = Paths::ContentDirectory();
        options.withSound = false;
        MainScene built = BuildMainScene(scene, options);
        EXPECT_TRUE(built.fatalErrors.empty());
        scene.Start();
        for (int frame = 0;
             frame < 60 * 20 && built.gameManager->CurrentGameState() != GameState::Menu; ++frame)
            Step(scene, 1);
        return built;
    }

    void Step(Scene& scene, int frames) {
        for (int i = 0; i < frames; ++i) {
            platform->PumpEvents();
            scene.Step(1.0f / 60);
        }
    }

    // The mean colour of a box given in fractions of the frame from its top left.
    static Rgba Mean(const FrameImage& image, float x0, float y0, float x1, float y1) {
        Rgba sum{0, 0, 0, 0};
        int count = 0;
        for (int y = int(y0 * float(image.height)); y < int(y1 * float(image.height)); ++y)
            for (int x = int(x0 * float(image.width)); x < int(x1 * float(image.width)); ++x) {
                const Rgba c = image.At(x, image.height - 1 - y);
                sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
                ++count;
            }
        return count ? Rgba{sum.r / float(count), sum.g / float(count), sum.b / float(count), 1}
                     : sum;
    }
};

TEST_F(MainSceneLookTest, ALostLevelShowsTheFailScreenWithRetry) {
    if (!platform) return;
    Scene scene;
    const MainScene game = Build(scene);
    game.gameManager->CheckConnectionAndStartGameplay();
    Step(scene, 120);
    // What the restart button does: the attempt counts as lost.
    game.gameplayController->FinishGameplay(false, 0.2f, nullptr);
    Step(scene, 150);
    ASSERT_EQ(game.gameManager->CurrentGameState(), GameState::FinishFail);
    const FrameImage shot = Keep("scene_fail");
    EXPECT_FALSE(shot.IsEmpty());
    // A dark veil over the play field, and a bright card in the middle.
    const Rgba veil = Mean(shot, 0.0f, 0.9f, 0.1f, 1.0f);
    const Rgba card = Mean(shot, 0.3f, 0.45f, 0.7f, 0.5f);
    EXPECT_LT(veil.r + veil.g + veil.b, card.r + card.g + card.b);
}

TEST_F(MainSceneLookTest, TheSettingsOpenOverTheMenu) {
    if (!platform) return;
    Scene scene;
    Build(scene);
    Step(scene, 30);
    const FrameImage menu = Keep("scene_menu");
    SettingsPanel* settings = scene.FindObjectOfType<SettingsPanel>(true);
    ASSERT_NE(settings, nullptr);
    settings->Open();
    Step(scene, 60);
    const FrameImage shot = Keep("scene_settings");
    // The card is light where the menu showed the sea.
    const Rgba before = Mean(menu, 0.3f, 0.45f, 0.7f, 0.5f);
    const Rgba after = Mean(shot, 0.3f, 0.45f, 0.7f, 0.5f);
    EXPECT_GT(after.r, before.r + 0.3f) << "the settings card covers the middle of the screen";
}

}  // namespace
}  // namespace zorvik
