// The shell as the builder makes it, played with real taps: the start-up chain into the menu
// through the fade screen, taps held off by the cover, the settings pop-up and the retry.

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/render/ui_pointer_claims.h"
#include "engine/store/player_prefs.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_factory.h"
#include "game/core/game_manager.h"
#include "game/ui/ui_shell_builder.h"

namespace zorvik {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class UiShellTest : public testing::Test {
protected:
    void SetUp() override {
        Store::OpenInMemory();
        Screen::Set(1080, 1920);
        Screen::SetSafeArea({0, 0, 1080, 1920});
        Input::Reset();
        UiPointerClaims::Reset();
        ContentErrors errors;
        auto loaded = UiShellContent::LoadDefault(errors);
        ASSERT_TRUE(loaded) << errors.Summary();
        content = *loaded;
    }
    void TearDown() override {
        Input::Reset();
        Store::Close();
    }
    void Build() {
        manager = &scene.CreateGameObject("GameManager").AddComponent<GameManager>();
        manager->fadeTransitionList = content.fade.transitions;
        Canvas& canvas = ui::CreateCanvas(scene);
        shell.emplace(BuildUIShell(scene, canvas, content));
        scene.Start();
        Frame();
    }
    void Frame() {
        scene.Step(kFrame);
        Input::BeginFrame();
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) Frame();
    }
    void Tap(Component& widget) {
        const Vec2 at = RectTransform::Ensure(widget.gameObject).WorldBounds().Center();
        Input::PointerDown(0, at);
        Frame();
        Input::PointerUp(0, at);
        Frame();
    }
    // Straight into the menu, the intro held so that it does not move the game on meanwhile.
    void EnterMenu() {
        tween::Kill(shell->introPanel, false);
        manager->ChangeCurrentGameState(GameState::Menu, nullptr);
        Run(1.0f);  // past the fade
    }

    UiShellContent content;
    Scene scene;
    GameManager* manager = nullptr;
    std::optional<UiShell> shell;
};

TEST_F(UiShellTest, StartUpRunsIntroAndLoadingThenFadesIntoTheMenu) {
    Build();
    EXPECT_TRUE(shell->introPanel.IsShown());
    Run(content.intro.startWaitTime + 0.05f);
    ASSERT_EQ(manager->CurrentGameState(), GameState::Loading);
    EXPECT_TRUE(shell->loadingPanel.IsShown());
    EXPECT_FALSE(shell->loadingPanel.loadingInfo->text.empty());
    const float loading = content.loading.startWaitTime * 2 + 0.5f;
    Run(loading - 0.1f);
    EXPECT_EQ(manager->CurrentGameState(), GameState::Loading);
    Run(0.15f);
    // The change is under way behind the closing cover: the loading screen is still up.
    ASSERT_EQ(manager->CurrentGameState(), GameState::Menu);
    EXPECT_TRUE(shell->loadingPanel.gameObject.IsActiveSelf());
    EXPECT_FALSE(shell->menu.panel.IsShown());
    EXPECT_TRUE(shell->fadePanel.GetComponent<CanvasGroup>()->blocksRaycasts);
    Run(0.3f);
    EXPECT_TRUE(shell->menu.panel.IsShown());
    EXPECT_FALSE(shell->loadingPanel.gameObject.IsActiveSelf());
    Run(0.5f);
    EXPECT_FALSE(shell->fadePanel.GetComponent<CanvasGroup>()->blocksRaycasts);
    EXPECT_FLOAT_EQ(shell->fadePanel.GetComponent<CanvasGroup>()->alpha, 0);
}

TEST_F(UiShellTest, CoverHoldsOffTapsUntilItHasGone) {
    Build();
    EnterMenu();
    ASSERT_TRUE(shell->menu.panel.IsShown());
    shell->fadePanel.PlayFadeAnimation(nullptr, nullptr);
    Tap(shell->menu.startButton);
    EXPECT_EQ(manager->CurrentGameState(), GameState::Menu);
    Run(1.0f);
    Tap(shell->menu.startButton);
    EXPECT_EQ(manager->CurrentGameState(), GameState::Gameplay);
}

TEST_F(UiShellTest, SettingsOpenFromTheGearAndWorkByTouch) {
    Build();
    EnterMenu();
    EXPECT_FALSE(shell->settingsPanel.IsShown());
    Tap(*shell->menu.menuBar.settingsButton);
    ASSERT_TRUE(shell->settingsPanel.IsShown());

    Tap(*shell->settingsPanel.audioButton);
    EXPECT_FALSE(GameManager::IsAudioEnabled());
    Tap(*shell->settingsPanel.vibrationButton);
    EXPECT_FALSE(GameManager::IsVibrationEnabled());
    // The start button lies under the pop-up's veil: a tap there does not start the game.
    Tap(shell->menu.startButton);
    EXPECT_EQ(manager->CurrentGameState(), GameState::Menu);

    Dropdown* quality = shell->graphicQualityController.dropdown.Get();
    ASSERT_NE(quality, nullptr);
    EXPECT_EQ(quality->options.size(), 3u);
    EXPECT_EQ(quality->Value(), 1);  // nothing stored yet: Mid
    quality->SetValue(0);
    EXPECT_EQ(PlayerPrefs::GetInt(GraphicQualityController::kQualityKey, -1), 0);
    EXPECT_EQ(GraphicQualityController::graphicQuality, GraphicQuality::Low);

    Tap(*shell->settingsPanel.backButton);
    EXPECT_FALSE(shell->settingsPanel.IsShown());
    Tap(*shell->menu.menuBar.settingsButton);
    EXPECT_TRUE(shell->settingsPanel.IsShown());
    Tap(*shell->menu.menuBar.settingsButton);  // the gear sits outside the pop-up's card
    EXPECT_TRUE(shell->settingsPanel.IsShown()) << "the veil covers the gear";
}

TEST_F(UiShellTest, NoConnectionRetryStartsGameplay) {
    Build();
    EnterMenu();
    manager->ChangeCurrentGameState(GameState::NoConnection, nullptr);
    ASSERT_TRUE(shell->noConnectionPanel.IsShown());
    Tap(*shell->noConnectionPanel.retryConnectionButton);
    EXPECT_EQ(manager->CurrentGameState(), GameState::Gameplay);
}

TEST_F(UiShellTest, MenuKeepsItsSlotsFreeAndInsideTheScreen) {
    Build();
    const Rect screen{0, 0, 1080, 1920};
    for (RectTransform* slot : {&shell->menu.slots.topBar, &shell->menu.slots.leftColumn,
                                &shell->menu.slots.rightColumn, &shell->menu.slots.bottomMenu}) {
        const Rect bounds = slot->WorldBounds();
        EXPECT_GT(bounds.width, 100) << slot->gameObject.name;
        EXPECT_GT(bounds.height, 100) << slot->gameObject.name;
        EXPECT_TRUE(screen.Contains(bounds.Min()) && screen.Contains(bounds.Max()))
            << slot->gameObject.name;
        EXPECT_EQ(slot->transform.ChildCount(), 0) << slot->gameObject.name;
    }
    // The tap-to-start area lies under everything else of the menu and covers the screen.
    EXPECT_EQ(shell->menu.tapToStartArea.WorldBounds(), screen);
    EXPECT_EQ(shell->menu.tapToStartArea.transform.SiblingIndex(), 0);
    // The start button stays clear of the tab bar's slot.
    EXPECT_GT(RectTransform::Ensure(shell->menu.startButton.gameObject).WorldBounds().y,
              shell->menu.slots.bottomMenu.WorldBounds().Max().y);
}

}  // namespace
}  // namespace zorvik
