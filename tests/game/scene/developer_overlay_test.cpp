#include <gtest/gtest.h>

#include "app/developer_overlay.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/services/developer_console.h"
#include "tests/engine/render/gl_fixture.h"

namespace zorvik {
namespace {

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
    DeveloperOverlay& overlay = *owned;
    scene.AddSystem(std::move(owned));
    GameObject& eye = scene.CreateGameObject("Camera");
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

    PressF1(scene);
    EXPECT_TRUE(overlay.IsVisible());
    const FrameImage shown = Keep("developer_console");
    // The window's dark body covers the top left of the screen.
    const Rgba inside = shown.At(100, 700);
    EXPECT_LT(inside.r + inside.g + inside.b, before.r + before.g + before.b - 0.8f);

    PressF1(scene);
    EXPECT_FALSE(overlay.IsVisible());
    const Rgba after = FrameCapture::ReadScreen().At(100, 700);
    EXPECT_LT(testing::ColorDistance(after, before), 0.05f);
}

}  // namespace
}  // namespace zorvik
