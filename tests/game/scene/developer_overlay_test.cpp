/*
 * Shows and hides the developer console with F1 over a rendered scene, and checks by pixels and by
 * clicks what it covers. One test compares the colour at a fixed point before, during and after;
 * the other taps on and below the console and counts what reaches a button filling the screen.
 * Both depend on input being posted after Input::BeginFrame and before the scene step that reads
 * it.
 */
#include <gtest/gtest.h>

#include "app/console_input_gate.h"
#include "app/developer_overlay.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/services/developer_console.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/render/gl_fixture.h"

namespace zorvik {
namespace {

// Input and the console's commands are global, so both are cleared before and after each test.
class DeveloperOverlayTest : public testing::GlTest {
protected:
    void SetUp() override {
        OpenContext(540, 960);
        Input::Reset();
        DeveloperConsole::Clear();
    }
    void TearDown() override {
        DeveloperConsole::Clear();
        Input::Reset();
    }
    // Press and release take a frame each, so a second call is seen as a new press and toggles the
    // console again.
    void PressF1(Scene& scene) {
        Input::BeginFrame();
        Input::KeyDown(Key::F1);
        scene.Step(1.0f / 60);
        Input::BeginFrame();
        Input::KeyUp(Key::F1);
        scene.Step(1.0f / 60);
    }
};

TEST_F(DeveloperOverlayTest, F1ShowsAndHidesTheConsoleOverTheGame) {
    Scene scene;
    AddRenderer(scene);
    auto owned = std::make_unique<DeveloperOverlay>(scene);
    // Taken before ownership moves to the scene; the overlay itself stays where it is, so the
    // reference remains good.
    DeveloperOverlay& overlay = *owned;
    scene.AddSystem(std::move(owned));
    GameObject& eye = scene.CreateGameObject("Camera");
    // A white background gives the console's dark body something to stand out against.
    eye.AddComponent<Camera>().clearColor = Rgba::Hex(0xffffff);
    int level = 12;
    DeveloperConsole::Register({"goto-level",
                                "Go to level",
                                {{"level", DeveloperConsole::Type::Int,
                                  [&] { return std::optional<DeveloperConsole::Value>(level); }}},
                                [](const DeveloperConsole::Values&) { return std::string(); }});
    scene.Start();
    scene.Step(1.0f / 60);
    const Rgba before = FrameCapture::ReadScreen().At(100, 700);
    EXPECT_FALSE(overlay.IsVisible());
    EXPECT_NE(DeveloperConsole::Find("skip-time"), nullptr)
        << "the clock skip is the console's own";

    PressF1(scene);
    EXPECT_TRUE(overlay.IsVisible());
    const FrameImage shown = Keep("developer_console");
    // The window's dark body covers the top left of the screen.
    const Rgba inside = shown.At(100, 700);
    // The channels are summed, so white is 3 and the covered point must come out below about 2.2.
    EXPECT_LT(inside.r + inside.g + inside.b, before.r + before.g + before.b - 0.8f);

    PressF1(scene);
    EXPECT_FALSE(overlay.IsVisible());
    const Rgba after = FrameCapture::ReadScreen().At(100, 700);
    EXPECT_LT(testing::ColorDistance(after, before), 0.05f);
}

// The first tap on the console comes with no hover before it (a touch screen, a quick click): it
// must work the console and never the game behind it, here a button over the whole screen.
TEST_F(DeveloperOverlayTest, ATapOnTheConsoleNeverReachesTheGameBehindIt) {
    Scene scene;
    AddRenderer(scene);
    auto owned = std::make_unique<DeveloperOverlay>(scene);
    // The gate needs the overlay by reference, so it is built first: after the move below, `owned`
    // is null.
    scene.AddSystem(std::make_unique<ConsoleInputGate>(*owned));
    scene.AddSystem(std::move(owned));
    scene.CreateGameObject("Camera").AddComponent<Camera>();
    Canvas& canvas = scene.CreateGameObject("Canvas").AddComponent<Canvas>();
    GameObject& behind = scene.CreateGameObject("Behind", &canvas.transform);
    RectTransform::Ensure(behind).Stretch();
    behind.AddComponent<Image>();
    int clicks = 0;
    behind.AddComponent<Button>().onClick.Subscribe(&clicks, &clicks, [&] { ++clicks; });
    scene.Start();
    scene.Step(1.0f / 60);
    PressF1(scene);

    // On a screen 960 high the console reaches down to y 288, so 700 is on it and 100 is below.
    // The dragged case is released over the button but began on the console, so it must not click.
    // The last case proves the button works, without which the zeros would mean nothing.
    struct Case {
        const char* what;
        Vec2 down, up;
        int clicks;
    };
    // The console covers the top 70 % of the screen (y counts up from the bottom here).
    for (const Case& c : {Case{"a tap on the console", {100, 700}, {100, 700}, 0},
                          Case{"a press on it dragged out", {100, 700}, {100, 100}, 0},
                          Case{"a tap below it", {270, 100}, {270, 100}, 1}}) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        Input::BeginFrame();
        Input::PointerDown(0, c.down);
        scene.Step(1.0f / 60);
        Input::BeginFrame();
        Input::PointerUp(0, c.up);
        scene.Step(1.0f / 60);
        EXPECT_EQ(clicks, c.clicks);
    }
}

}  // namespace
}  // namespace zorvik
