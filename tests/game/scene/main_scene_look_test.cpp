// Screens of the assembled game that the real binary reaches only through a player's choices (a
// lost level, the settings), drawn on the offscreen GL driver and checked where a player looks.
// The pictures are kept in the build tree (test-output/screenshots/scene_*.png).

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/platform/paths.h"
#include "engine/store/player_prefs.h"
#include "engine/store/store.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_controller.h"
#include "game/core/level_save_data.h"
#include "game/menu/bottom_menu_controller.h"
#include "game/menu/upgrade_panel.h"
#include "game/menu/upgrade_save_data.h"
#include "game/scene/main_scene.h"
#include "game/ui/gameplay_panel.h"
#include "game/ui/settings_panel.h"
#include "tests/game/scene/main_scene_gl_test.h"

namespace zorvik {
namespace {

class MainSceneLookTest : public testing::MainSceneGlTest {
protected:
    // The whole game, drawn, stepped until its menu shows.
    MainScene Build(Scene& scene) {
        MainScene built = StartWholeGame(scene);
        for (int frame = 0;
             frame < 60 * 20 && built.gameManager->CurrentGameState() != GameState::Menu; ++frame)
            Step(scene, 1);
        return built;
    }

    // A finger down and up on the middle of a widget, as a player presses it.
    void Press(Scene& scene, Component& widget) {
        const Vec2 at = RectTransform::Ensure(widget.gameObject).WorldBounds().Center();
        // Stepped without pumping the window's events, which would start a frame of its own.
        Input::BeginFrame();
        Input::PointerDown(0, at);
        scene.Step(1.0f / 60);
        Input::BeginFrame();
        Input::PointerUp(0, at);
        scene.Step(1.0f / 60);
        Input::BeginFrame();
    }
    void PressTab(Scene& scene, BottomMenuController::PanelType type) {
        BottomMenuController* bar = scene.FindObjectOfType<BottomMenuController>();
        ASSERT_NE(bar, nullptr);
        Press(scene, *bar->ButtonOf(type));
        Step(scene, 40);
        ASSERT_EQ(bar->ActivePanel(), bar->PanelOf(type));
    }
    // The share of the pixels of a box (fractions from the top left) that `test` accepts.
    template <class Test>
    static float Share(const FrameImage& image, float x0, float y0, float x1, float y1, Test test) {
        int hits = 0, count = 0;
        for (int y = int(y0 * float(image.height)); y < int(y1 * float(image.height)); ++y)
            for (int x = int(x0 * float(image.width)); x < int(x1 * float(image.width)); ++x) {
                hits += test(image.At(x, image.height - 1 - y)) ? 1 : 0;
                ++count;
            }
        return count ? float(hits) / float(count) : 0;
    }
    static bool Near(const Rgba& a, const Rgba& b, float tolerance) {
        return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance &&
               std::fabs(a.b - b.b) < tolerance;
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

// Each tab's page over the menu, pressed as a player would, checked where a player looks: the
// page's own sky, its title ribbon, what it holds, and the bar with the pressed tab lit.
TEST_F(MainSceneLookTest, EveryTabOpensItsPage) {
    if (!platform) return;
    Scene scene;
    Build(scene);
    Step(scene, 120);  // the fade uncovers the menu and the camera settles
    using PanelType = BottomMenuController::PanelType;
    struct Page {
        PanelType tab;
        const char* name;
        Rgba sky;     // the backdrop beside the content, at the top left
        float tabX;   // the middle of the lit tab
        float darkX;  // a tab that is not lit
        float at[4];  // where the page shows what it holds
        bool green;   // that is green (a button, a badge); else the cream of a card
    };
    const Page pages[] = {
        // The first card of the shop.
        {PanelType::Shop,
         "scene_menu_shop",
         Rgba::Hex(0xffb56b),
         0.14f,
         0.5f,
         {0.066f, 0.35f, 0.085f, 0.38f},
         false},
        // The free blocks, worn: the green "In Use" badge under the middle card.
        {PanelType::Inventory,
         "scene_menu_inventory",
         Rgba::Hex(0x6fe3c6),
         0.32f,
         0.7f,
         {0.38f, 0.395f, 0.62f, 0.415f},
         true},
        // The green upgrade button.
        {PanelType::Upgrade,
         "scene_menu_upgrade",
         Rgba::Hex(0xb58cff),
         0.68f,
         0.1f,
         {0.23f, 0.775f, 0.27f, 0.8f},
         true},
        // The board of the deal of the day.
        {PanelType::Event,
         "scene_menu_event",
         Rgba::Hex(0x7fd0ff),
         0.86f,
         0.1f,
         {0.88f, 0.37f, 0.93f, 0.38f},
         false},
    };
    const FrameImage home = Keep("scene_menu_home");
    for (const Page& page : pages) {
        SCOPED_TRACE(page.name);
        PressTab(scene, page.tab);
        const FrameImage shot = Keep(page.name);
        EXPECT_TRUE(Near(Mean(shot, 0.0f, 0.2f, 0.03f, 0.22f), page.sky, 0.1f));
        const Rgba ribbon = Mean(shot, 0.3f, 0.125f, 0.34f, 0.135f);
        EXPECT_GT(ribbon.r, ribbon.g + 0.3f) << "the red title ribbon";
        const Rgba content = Mean(shot, page.at[0], page.at[1], page.at[2], page.at[3]);
        if (page.green) {
            EXPECT_GT(content.g, std::max(content.r, content.b) + 0.15f) << "green";
        } else {
            EXPECT_TRUE(Near(content, Rgba::Hex(0xfff7ea), 0.1f)) << "a cream card";
        }
        const Rgba lit = Mean(shot, page.tabX - 0.01f, 0.947f, page.tabX + 0.01f, 0.955f);
        EXPECT_GT(lit.r, 0.85f) << "the orange highlight behind the pressed tab";
        EXPECT_LT(lit.b, 0.5f);
        const Rgba bar = Mean(shot, page.darkX - 0.01f, 0.985f, page.darkX + 0.01f, 1.0f);
        EXPECT_LT(bar.r + bar.g + bar.b, 1.2f) << "the dark bar along the bottom";
    }
    PressTab(scene, PanelType::MainMenu);
    const FrameImage back = Keep("scene_menu_home_again");
    // Green, but for the band of light that sweeps across it.
    EXPECT_GT(Share(back, 0.25f, 0.76f, 0.75f, 0.8f,
                    [](const Rgba& c) { return c.g > c.r + 0.2f && c.g > c.b + 0.2f; }),
              0.4f)
        << "the green play button again";
    EXPECT_TRUE(
        Near(Mean(back, 0.4f, 0.92f, 0.6f, 0.98f), Mean(home, 0.4f, 0.92f, 0.6f, 0.98f), 0.08f));
}

// The roulette runs to its end and the card shows the upgrade won, above the bar.
TEST_F(MainSceneLookTest, TheUpgradeRouletteEndsOnTheResultCard) {
    if (!platform) return;
    Scene scene;
    Build(scene);
    Step(scene, 120);
    PressTab(scene, BottomMenuController::PanelType::Upgrade);
    UpgradePanel* upgrades = scene.FindObjectOfType<UpgradePanel>();
    ASSERT_NE(upgrades, nullptr);
    Press(scene, *upgrades->upgradeButton);
    Step(scene, 60 * 5);
    ASSERT_TRUE(upgrades->upgradeResultPanel->IsOpen());
    const FrameImage shot = Keep("scene_upgrade_result");
    EXPECT_TRUE(Near(Mean(shot, 0.15f, 0.55f, 0.2f, 0.6f), Rgba::Hex(0xfff7ea), 0.1f))
        << "the cream card across the middle";
    EXPECT_GT(Share(shot, 0.6f, 0.64f, 0.75f, 0.7f,
                    [](const Rgba& c) { return c.g > c.r + 0.25f && c.g > c.b + 0.25f; }),
              0.08f)
        << "the new value in green";
    const Rgba veiled = Mean(shot, 0.67f, 0.947f, 0.69f, 0.955f);
    EXPECT_LT(veiled.r, 0.7f) << "the veil darkens the lit tab of the bar too";
    int levels = 0;
    for (int level : upgrades->upgradeResultPanel->upgradeSaveData->upgradeSaveDataItems)
        levels += level;
    EXPECT_EQ(levels, 1) << "one press, one upgrade won";
}

// Pixels of `image` inside `text`'s rectangle that are near `color`.
int PixelsNear(const FrameImage& image, const Text& text, const Rgba& color) {
    const Rect r = text.rectTransform().WorldBounds();
    int near = 0;
    for (int y = int(r.y); y < int(r.Max().y); ++y)
        for (int x = int(r.x); x < int(r.Max().x); ++x)
            near += testing::ColorDistance(image.At(x, y), color) < 0.25f;
    return near;
}

// With gold for an undo but not for a shuffle, the shuffle's price reads red and the undo's white.
TEST_F(MainSceneLookTest, APriceTheGoldCannotPayShowsRed) {
    if (!platform) return;
    LevelSaveData::SetLevel(5);
    PlayerPrefs::SetInt("GoldCurrency", 60);
    Scene scene;
    const MainScene game = Build(scene);
    Step(scene, 60);
    game.gameManager->CheckConnectionAndStartGameplay();
    Step(scene, 120);
    const FrameImage shot = Keep("scene_prices");
    ASSERT_EQ(game.gameManager->CurrentGameState(), GameState::Gameplay);
    const GameplayPanel* panel = scene.FindObjectOfType<GameplayPanel>(true);
    ASSERT_NE(panel, nullptr);
    const Rgba red = GameplayPanel::kTooDearColor;
    EXPECT_GT(PixelsNear(shot, *panel->shufflePriceText, red), 15) << "the shuffle's 100 in red";
    EXPECT_LT(PixelsNear(shot, *panel->undoPriceText, red), 3) << "the undo's 50 is not";
    // Both tags have a white rim; only the undo's figures are white as well.
    EXPECT_GT(PixelsNear(shot, *panel->undoPriceText, Rgba::White()),
              PixelsNear(shot, *panel->shufflePriceText, Rgba::White()) + 15);
}

}  // namespace
}  // namespace zorvik
