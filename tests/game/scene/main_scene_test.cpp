// The assembled game scene, headless: it starts, reaches the menu, and keeps the player's settings
// across a restart of the program.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/core.h"
#include "engine/platform/paths.h"
#include "engine/services/haptics_service.h"
#include "engine/store/store.h"
#include "engine/ui/pointer_event_data.h"
#include "game/core/game_manager.h"
#include "game/puzzle/game_block.h"
#include "game/scene/main_scene.h"
#include "game/ui/button_animator.h"
#include "game/ui/extension_method.h"
#include "game/ui/settings_panel.h"
#include "tests/game/scene/game_run.h"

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

    void RunToMenu(const std::function<void(Scene&)>& play) {
        zorvik::RunToMenu(_dir.string(), play);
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
        // The symbols come on at once on the blocks behind the menu.
        EXPECT_FALSE(GameManager::IsColorSymbolsEnabled());
        scene.Advance(1.0f);  // the level behind the menu is built under the fade
        settings->OnClickedSymbolsButton();
        int shown = 0;
        for (GameBlock* block : scene.FindObjectsOfType<GameBlock>(true))
            shown += block->symbolRenderer && block->symbolRenderer->gameObject.IsActiveSelf();
        EXPECT_GT(shown, 0);
    });
    RunToMenu([](Scene& scene) {
        EXPECT_FALSE(GameManager::IsAudioEnabled()) << "sound stays off after a restart";
        EXPECT_FALSE(GameManager::IsVibrationEnabled());
        EXPECT_TRUE(GameManager::IsColorSymbolsEnabled());
        SettingsPanel* settings = scene.FindObjectOfType<SettingsPanel>(true);
        ASSERT_NE(settings, nullptr);
        settings->Open();
        ASSERT_TRUE(settings->audioButtonImage);
        EXPECT_EQ(settings->audioButtonImage->sprite, settings->audioOffSprite)
            << "the switch shows what is stored";
    });
}

// Every button of every screen, pressed as a finger would with vibration switched off: each one
// clicks once, the same way, and none of them pulses.
TEST_F(MainSceneTest, EveryButtonClicksOnceAndNoneVibratesWhenVibrationIsOff) {
    RunToMenu([](Scene& scene) {
        GameManager::SetIsVibrationEnabled(false);
        HapticsService::Clear();
        int clicks = 0;
        const int key = 0;
        ExtensionMethod::OnButtonClicked.Subscribe(&clicks, &key, [&] { ++clicks; });
        std::vector<Ref<Button>> buttons;
        for (Button* button : scene.FindObjectsOfType<Button>(true)) buttons.emplace_back(button);
        ASSERT_GE(buttons.size(), 15u);
        for (const Ref<Button>& button : buttons) {
            if (!button) continue;
            const std::string name = button->gameObject.name;
            // Bring the button on screen, as its screen would.
            for (Transform* t = &button->transform; t; t = t->Parent())
                t->gameObject.SetActive(true);
            button->interactable = true;
            PointerEventData press;
            if (ButtonAnimator* animator = button->GetComponent<ButtonAnimator>())
                animator->OnPointerDown(press);
            const int before = clicks;
            button->onClick.Raise();
            EXPECT_EQ(clicks, before + 1) << name << " should click once";
            scene.Step(1.0f / 60);
            // Only switching vibration back on may be felt, as a sign that it is on.
            if (name != "VibrationButton") {
                EXPECT_EQ(HapticsService::TotalCount(), 0) << name << " vibrated";
            }
            GameManager::SetIsVibrationEnabled(false);
            HapticsService::Clear();
        }
        ExtensionMethod::OnButtonClicked.UnsubscribeAll(&clicks);
    });
}

}  // namespace
}  // namespace zorvik
