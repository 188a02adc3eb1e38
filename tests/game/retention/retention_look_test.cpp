// The retention pop-ups of the assembled game, drawn on the offscreen GL driver and checked where
// a player looks. The pictures are kept in the build tree (test-output/screenshots/retention_*).

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/input_system.h"
#include "engine/platform/paths.h"
#include "engine/services/notifications.h"
#include "engine/store/store.h"
#include "game/core/game_manager.h"
#include "game/retention/daily_missions_controller.h"
#include "game/retention/login_rewards_controller.h"
#include "game/retention/notification_banner.h"
#include "game/retention/rate_us_panel.h"
#include "game/retention/wheel_controller.h"
#include "game/scene/main_scene.h"
#include "tests/engine/render/gl_fixture.h"

namespace zorvik {
namespace {

const DateTime kNow = DateTime::Make(2025, 6, 2, 18, 30, 0);

class RetentionLookTest : public testing::GlTest {
protected:
    void SetUp() override {
        OpenContext(540, 960);
        if (!platform) return;
        Store::OpenInMemory();
        Clock::Set(kNow);
    }
    void TearDown() override {
        Store::Close();
        Clock::UseSystem();
    }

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
        Step(scene, 30);
        return built;
    }

    void Step(Scene& scene, int frames) {
        for (int i = 0; i < frames; ++i) {
            platform->PumpEvents();
            scene.Step(1.0f / 60);
        }
    }
};

TEST_F(RetentionLookTest, Shots) {
    if (!platform) return;
    Scene scene;
    MainScene game = Build(scene);
    Keep("retention_menu");
    game.retention.loginRewards->Open();
    Step(scene, 20);
    Keep("retention_login");
    game.retention.loginRewards->ClaimReward();
    Step(scene, 20);
    Keep("retention_login_claimed");
    game.retention.loginRewards->Close();
    game.retention.wheel->Open();
    Step(scene, 20);
    Keep("retention_wheel");
    game.retention.wheel->StartWheel();
    Step(scene, 110);
    Keep("retention_wheel_spin");
    Step(scene, 250);
    Keep("retention_wheel_after");
    game.retention.wheel->Close();
    game.retention.dailyMissions->Open();
    Step(scene, 20);
    Keep("retention_missions");
    game.retention.dailyMissions->Close();
    game.retention.rateUsPanel->ShowPanel();
    Step(scene, 20);
    Keep("retention_rating");
}

}  // namespace
}  // namespace zorvik
