// The assembled game scene, headless: it starts, reaches the menu, and keeps the player's settings
// across a restart of the program.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/core.h"
#include "engine/platform/paths.h"
#include "engine/store/store.h"
#include "game/core/game_manager.h"
#include "game/scene/main_scene.h"
#include "game/ui/settings_panel.h"

namespace zorvik {
namespace {

class MainSceneTest : public testing::Test {
protected:
    void SetUp() override {
        _dir = std::filesystem::temp_directory_path() /
               ("zorvik-main-scene-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_dir);
        Store::Open(_dir.string());
    }
    void TearDown() override {
        Store::Close();
        std::filesystem::remove_all(_dir);
    }

    // One run of the game up to its menu; `play` acts there, then the run ends as a quit would.
    void RunToMenu(const std::function<void(Scene&)>& play) {
        {
            Scene scene;
            MainSceneOptions options;
            options.contentDir = Paths::ContentDirectory();
            options.withSound = false;
            const MainScene built = BuildMainScene(scene, options);
            ASSERT_TRUE(built.fatalErrors.empty()) << built.fatalErrors.front();
            scene.Start();
            for (int frame = 0;
                 frame < 60 * 20 && built.gameManager->CurrentGameState() != GameState::Menu;
                 ++frame)
                scene.Step(1.0f / 60);
            ASSERT_EQ(built.gameManager->CurrentGameState(), GameState::Menu);
            play(scene);
            scene.Step(1.0f / 60);
        }
        Store::Close();
        Store::Open(_dir.string());
    }

    std::filesystem::path _dir;
};

TEST_F(MainSceneTest, SettingsSurviveARestart) {
    RunToMenu([](Scene& scene) {
        EXPECT_TRUE(GameManager::IsAudioEnabled());
        EXPECT_TRUE(GameManager::IsVibrationEnabled());
        SettingsPanel* settings = scene.FindObjectOfType<SettingsPanel>(true);
        ASSERT_NE(settings, nullptr);
        settings->Open();
        settings->OnClickedSoundButton();
        settings->OnClickedVibrationButton();
        EXPECT_FALSE(GameManager::IsAudioEnabled());
    });
    RunToMenu([](Scene& scene) {
        EXPECT_FALSE(GameManager::IsAudioEnabled()) << "sound stays off after a restart";
        EXPECT_FALSE(GameManager::IsVibrationEnabled());
        SettingsPanel* settings = scene.FindObjectOfType<SettingsPanel>(true);
        ASSERT_NE(settings, nullptr);
        settings->Open();
        ASSERT_TRUE(settings->audioButtonImage);
        EXPECT_EQ(settings->audioButtonImage->sprite, settings->audioOffSprite)
            << "the switch shows what is stored";
    });
}

}  // namespace
}  // namespace zorvik
