// The assembled game in windows of every shape, headless: a portrait phone, a taller phone, and
// landscape windows up to an ultra-wide monitor. Whatever the shape, every text and button of every
// screen sits whole inside the canvas's content area (a centred portrait column in landscape),
// every cover that spans that column spans the whole window, and the 3D play view is framed for the
// column: the ship and the dock lie inside it, and no menu text sits over the ship.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/platform/paths.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/store/store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_walk.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_controller.h"
#include "game/core/level_save_data.h"
#include "game/menu/bottom_menu_controller.h"
#include "game/menu/upgrade_panel.h"
#include "game/menu/upgrade_result_panel.h"
#include "game/puzzle/dock.h"
#include "game/puzzle/grid_level_controller.h"
#include "game/puzzle/level_loader.h"
#include "game/puzzle/ship.h"
#include "game/scene/daily_puzzle_entry.h"
#include "game/scene/main_scene.h"
#include "game/scene/models/dock_tray_reveal.h"
#include "game/scene/models/ship_dresser.h"
#include "game/scene/models/ship_meshes.h"
#include "game/ui/finish_success_panel.h"
#include "game/ui/powers_tutorial.h"
#include "game/ui/settings_panel.h"

namespace zorvik {
namespace {

struct Window {
    int width, height;
    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

const Window kWindows[] = {{540, 960}, {1080, 2400}, {1280, 720}, {1920, 1080}, {3440, 1440}};

bool Inside(const Rect& inner, const Rect& outer, float slack = 1.0f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.Max().x <= outer.Max().x + slack && inner.Max().y <= outer.Max().y + slack;
}

Rect AsRect(const SafeArea& area) {
    return {area.x, area.y, area.width, area.height};
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ") " +
           std::to_string(int(r.width)) + "x" + std::to_string(int(r.height));
}

std::string PathOf(const Transform& at) {
    std::string path = at.gameObject.name;
    for (const Transform* up = at.Parent(); up; up = up->Parent())
        path = up->gameObject.name + "/" + path;
    return path;
}

class WindowShapesTest : public testing::Test {
protected:
    void TearDown() override {
        Store::Close();
        Screen::Set(1080, 1920);
    }

    // A fresh game at `level` in a window of `window`'s shape, up to its menu.
    void Open(const Window& window, int level = 1) {
        Screen::Set(window.width, window.height);
        Store::OpenInMemory();
        LevelSaveData::SetLevel(level);
        scene = std::make_unique<Scene>();
        MainSceneOptions options;
        options.contentDir = Paths::ContentDirectory();
        options.withSound = false;
        game = BuildMainScene(*scene, options);
        ASSERT_TRUE(game.fatalErrors.empty()) << game.fatalErrors.front();
        scene->Start();
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) scene->Step(1.0f / 60);
    }
    void RunUntil(GameState state) {
        for (int i = 0; i < 60 * 20 && game.gameManager->CurrentGameState() != state; ++i)
            scene->Step(1.0f / 60);
        ASSERT_EQ(game.gameManager->CurrentGameState(), state);
    }

    SafeArea ContentArea() const { return scene->FindObjectOfType<Canvas>()->ContentArea(); }

    // What a player sees of the UI now obeys the window rule.
    void ExpectLaidOut(const std::string& moment) {
        SCOPED_TRACE(moment);
        const Rect content = AsRect(ContentArea());
        const Rect screen{0, 0, float(Screen::Width()), float(Screen::Height())};
        int checked = 0;
        for (Canvas* canvas : scene->FindObjectsOfType<Canvas>()) {
            WalkUi(*canvas, [&](const UiGraphicVisit& visit) {
                if (visit.hiddenByMask || visit.state.alpha * visit.graphic.color.a < 0.02f) return;
                const Rect bounds = visit.graphic.rectTransform().WorldBounds();
                if (bounds.width <= 0.5f || bounds.height <= 0.5f) return;
                const bool isText = dynamic_cast<Text*>(&visit.graphic) != nullptr;
                const bool isButton = visit.graphic.GetComponent<Selectable>() != nullptr;
                if (isText || isButton) {
                    ++checked;
                    EXPECT_TRUE(Inside(bounds, content))
                        << PathOf(visit.graphic.transform) << " at " << Describe(bounds)
                        << " leaves the content area " << Describe(content);
                }
                if (Inside(content, bounds, 0.0f)) {
                    EXPECT_TRUE(Inside(screen, bounds, 0.5f))
                        << PathOf(visit.graphic.transform) << " covers the content area but not "
                        << "the window: " << Describe(bounds);
                }
            });
        }
        EXPECT_GT(checked, 0) << "nothing to see";
    }

    Vec2 OnScreen(const Vec3& world) const {
        return Vec2(Camera::Main()->WorldToScreenPoint(world));
    }
    Ship& ActiveShip() const {
        return *game.gameplayController->levelController->levelLoader->activeShip;
    }
    Dock& SceneDock() const { return *game.gameplayController->levelController->levelLoader->dock; }

    std::unique_ptr<Scene> scene;
    MainScene game;
};

TEST_F(WindowShapesTest, EveryScreenKeepsItsWholeUiInTheContentArea) {
    for (const Window& window : kWindows) {
        SCOPED_TRACE(window.Name());
        Open(window, 4);
        Run(0.4f);
        ExpectLaidOut("intro");
        RunUntil(GameState::Loading);
        Run(0.5f);
        ExpectLaidOut("loading");
        RunUntil(GameState::Menu);
        Run(1.0f);
        ExpectLaidOut("menu");
        SettingsPanel* settings = scene->FindObjectOfType<SettingsPanel>(true);
        ASSERT_NE(settings, nullptr);
        settings->Open();
        Run(0.6f);
        ExpectLaidOut("settings");
        settings->Close();
        Run(0.6f);

        game.gameManager->CheckConnectionAndStartGameplay();
        Run(1.0f);
        ExpectLaidOut("the powers tutorial of level 4");
        scene->FindObjectOfType<PowersTutorial>()->HideTutorial();
        Run(2.0f);
        ExpectLaidOut("gameplay");

        game.gameplayController->FinishGameplay(true, 0.1f, nullptr);
        RunUntil(GameState::FinishSuccess);
        Run(3.0f);
        ExpectLaidOut("the success screen with the multiplier open");
        game.gameManager->ReturnMenu();
        Run(0.2f);
        ExpectLaidOut("the fade cover closing");
        RunUntil(GameState::Menu);
        Run(1.0f);
        game.gameManager->CheckConnectionAndStartGameplay();
        Run(1.5f);
        game.gameplayController->FinishGameplay(false, 0.1f, nullptr);
        RunUntil(GameState::FinishFail);
        Run(1.5f);
        ExpectLaidOut("the fail screen");
        Store::Close();
    }
}

// Level 1 sails a small ship with a low box, level 30 a big ship with the tallest box.
TEST_F(WindowShapesTest, ThePlayViewIsFramedForThePortraitColumn) {
    for (const Window& window : kWindows)
        for (const int level : {1, 30}) {
            SCOPED_TRACE(window.Name() + " level " + std::to_string(level));
            Open(window, level);
            RunUntil(GameState::Menu);
            Run(5.0f);  // the ship has sailed in
            const Rect content = AsRect(ContentArea());
            const Vec2 ship = OnScreen(ActiveShip().transform.Position() + Vec3{0, 1, 0});
            EXPECT_TRUE(content.Contains(ship)) << "the ship in the menu at " << ship.x;
            // The whole ship, bow to stern, keel to funnel, in the menu's view.
            const ShipDresser& dresser = *ActiveShip().GetComponent<ShipDresser>();
            for (const MeshRenderer* part : {dresser.hull, dresser.cabin, dresser.frame}) {
                const Bounds b = part->WorldBounds();
                for (int i = 0; i < 8; ++i) {
                    const Vec3 corner{i & 1 ? b.Max().x : b.Min().x, i & 2 ? b.Max().y : b.Min().y,
                                      i & 4 ? b.Max().z : b.Min().z};
                    const Vec2 at = OnScreen(corner);
                    EXPECT_TRUE(content.Contains(at))
                        << part->gameObject.name << " reaches out of the view at " << at.x << ", "
                        << at.y;
                }
            }
            // The top of the cabin's wall shows over the far top edge of the box.
            const float cabinTop =
                ShipMeshes::kDeckHeight +
                ShipMeshes::CabinHeight(dresser.style, dresser.FittedResolution());
            const Bounds cabin = dresser.cabin->WorldBounds();
            const Bounds box = dresser.frame->WorldBounds();
            EXPECT_GT(OnScreen({0, cabinTop, cabin.Min().z}).y,
                      OnScreen({0, box.Max().y, box.Max().z}).y)
                << "the box hides the cabin";
            const DockTrayReveal* tray = scene->FindObjectOfType<DockTrayReveal>();
            ASSERT_NE(tray, nullptr);
            EXPECT_FALSE(tray->IsShown()) << "the dock stays out of the menu";
            // No menu text or button hides the ship.
            for (Text* text : scene->FindObjectsOfType<Text>())
                if (text->IsActiveAndEnabled() && !text->text.empty() && text->color.a > 0.1f) {
                    EXPECT_FALSE(text->rectTransform().WorldBounds().Contains(ship))
                        << PathOf(text->transform) << " sits over the ship";
                }

            game.gameManager->CheckConnectionAndStartGameplay();
            Run(2.0f);  // the camera has swung round to the play view
            EXPECT_TRUE(tray->IsShown());
            const Vec2 playedShip = OnScreen(ActiveShip().transform.Position());
            EXPECT_TRUE(content.Contains(playedShip)) << "the ship in play at " << playedShip.x;
            const Dock& dock = SceneDock();
            for (const Dock::DockSlot& slot : {dock.dockSlots.front(), dock.dockSlots.back()}) {
                const Vec2 at = OnScreen(slot.placementPosition->Position());
                EXPECT_TRUE(content.Contains(at)) << "a dock slot at " << at.x << ", " << at.y;
            }
            Store::Close();
        }
}

// The success screen's ribbon and the name over it ("Daily Puzzle" is the longest the game shows
// there) stay clear of the gold and gem counters in the corners above them.
TEST_F(WindowShapesTest, TheSuccessRibbonKeepsClearOfTheCounters) {
    for (const Window& window : {kWindows[0], kWindows[2]}) {
        SCOPED_TRACE(window.Name());
        Open(window);
        RunUntil(GameState::Menu);
        ASSERT_TRUE(StartDailyPuzzle());
        game.gameplayController->FinishGameplay(true, 0.1f, nullptr);
        RunUntil(GameState::FinishSuccess);
        Run(2.0f);  // the pop-in is over
        Transform& content = scene->FindObjectOfType<FinishSuccessPanel>(true)->transform;
        const Rect ribbon = RectTransform::Of(*content.Find("Content/Title"))->WorldBounds();
        const Text& name = *content.Find("Content/Title/Level")->gameObject.GetComponent<Text>();
        ASSERT_EQ(name.text, "Daily Puzzle");
        // The name's ink, not its box: centred, as wide as the words.
        const Rect box = name.rectTransform().WorldBounds();
        const float scale = box.width / name.rectTransform().Size().x;
        const float inkWidth = name.PreferredWidth() * scale;
        const Rect ink{box.Center().x - inkWidth / 2, box.y, inkWidth, box.height};
        const float gap = 8 * scale;  // canvas units apart, at least
        for (const char* counter : {"GoldCounter", "GemCounter"}) {
            const GameObject* object = nullptr;
            for (RectTransform* rect : scene->FindObjectsOfType<RectTransform>(true))
                if (rect->gameObject.name == counter) object = &rect->gameObject;
            ASSERT_NE(object, nullptr) << counter;
            const Rect bar = RectTransform::Of(object->transform)->WorldBounds();
            for (const auto& [what, rect] : {std::pair{"the ribbon", ribbon}, {"the name", ink}})
                EXPECT_GE(bar.y - rect.Max().y, gap)
                    << what << " at " << Describe(rect) << " touches the " << counter << " at "
                    << Describe(bar);
        }
        Store::Close();
    }
}

// The won upgrade's card: its "Tap to continue" lies whole on the card, which hides the page's
// Upgrade button behind it, so the hint never reads over the part of the button that shows
// through the veil; and it keeps off the card's own lines.
TEST_F(WindowShapesTest, TheUpgradeCardsHintKeepsOffTheUpgradeButton) {
    for (const Window& window : {kWindows[0], kWindows[1], kWindows[2]}) {
        SCOPED_TRACE(window.Name());
        Open(window);
        RunUntil(GameState::Menu);
        scene->FindObjectOfType<BottomMenuController>(true)->OnUpgradeButtonClicked();
        Run(1.2f);
        UpgradePanel& page = *scene->FindObjectOfType<UpgradePanel>(true);
        UpgradeResultPanel& card = *scene->FindObjectOfType<UpgradeResultPanel>(true);
        card.Show(*page.upgradeItems[0]);
        Run(1.0f);  // open, and the hint shown
        ASSERT_TRUE(card.closeHint->IsActiveInHierarchy());
        auto bounds = [](const Transform& at) { return RectTransform::Of(at)->WorldBounds(); };
        const Rect hint = bounds(card.closeHint->transform);
        const Rect onCard = bounds(*card.transform.Find("Card"));
        EXPECT_TRUE(Inside(hint, onCard, 0.0f))
            << "the hint at " << Describe(hint) << " leaves the card " << Describe(onCard)
            << " for the button at " << Describe(bounds(page.upgradeButton->transform));
        const Rect values = bounds(*card.transform.Find("Card/Values"));
        EXPECT_TRUE(hint.Max().y <= values.y)
            << "the hint at " << Describe(hint) << " over the values at " << Describe(values);
        Store::Close();
    }
}

}  // namespace
}  // namespace zorvik
