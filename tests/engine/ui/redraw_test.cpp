// The UI over the 3D view on the offscreen GL driver: a frame is drawn only when what the camera
// sees or what the canvases show changed, and the 3D view is not drawn under an opaque splash.

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/core/redraw.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas_render_system.h"
#include "engine/ui/held_frame.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "tests/engine/render/gl_fixture.h"

namespace zorvik {
namespace {

// Builds a small scene with a camera looking at a box and a canvas above it that holds a label and
// a hidden full-screen cover. When there is no platform, SetUp leaves early and the pointers stay
// null, so each test checks platform before it touches them.
class RedrawTest : public testing::GlTest {
protected:
    void SetUp() override {
        OpenContext(270, 480);
        if (!platform) return;
        Screen::SetSafeArea({0, 0, float(Screen::Width()), float(Screen::Height())});
        renderer = &AddRenderer(scene);
        GameObject& eye = scene.CreateGameObject("Camera");
        eye.transform.SetPosition({0, 2, -5});
        eye.transform.LookAt({0, 0, 0});
        eye.AddComponent<Camera>().clearColor = Rgba::Hex(0x204060);
        GameObject& boxObject = scene.CreateGameObject("Box");
        box = &boxObject.AddComponent<MeshRenderer>();
        MeshBuilder builder;
        builder.AddBox({0, 0, 0}, {1, 1, 1});
        box->mesh = builder.Build("Box");
        box->SetMaterial(std::make_shared<Material>());
        Canvas& canvas = ui::CreateCanvas(scene);
        label = &ui::CreateText(canvas.transform, "Label", "Score 1");
        cover = &ui::CreateImage(canvas.transform, "Cover", nullptr);
        cover->rectTransform().Stretch();
        cover->color = Rgba::Hex(0x80c040);
        // Inactive at first, so the box can be seen until a test asks for the cover.
        cover->gameObject.SetActive(false);
        scene.Start();
    }
    // The setting is static and would outlive the scene, so it is put back even when a test stops
    // halfway.
    void TearDown() override { Redraw::SetOnlyOnChange(false); }

    // Steps one frame; whether it was drawn.
    bool Frame() {
        // The answer belongs to the step just made, so it has to be asked for before the next one.
        scene.Step(1.0f / 60);
        return Redraw::ThisFrame();
    }

    Scene scene;
    Renderer* renderer = nullptr;
    MeshRenderer* box = nullptr;
    Text* label = nullptr;
    Image* cover = nullptr;
};

TEST_F(RedrawTest, OnlyAChangedPictureIsDrawn) {
    if (!platform) return;
    Redraw::SetOnlyOnChange(true);
    EXPECT_TRUE(Frame()) << "the first frame";
    EXPECT_FALSE(Frame()) << "nothing changed";
    // One change and whether the frame after it must be drawn.
    struct Case {
        const char* what;
        std::function<void()> change;
        bool drawn;
    };
    const Case cases[] = {
        {"the box moves",
         [&] {
             box->transform.Translate({0.2f, 0, 0});
         },
         true},
        {"a text changes", [&] { label->text = "Score 2"; }, true},
        {"the same text is set again", [&] { label->text = "Score 2"; }, false},
        {"a colour changes", [&] { label->color = Rgba::Hex(0xff0000); }, true},
        {"the window was uncovered", [] { Redraw::Request(); }, true},
        {"nothing", [] {}, false},
    };
    // The rows depend on their order: setting "Score 2" again counts as no change only because an
    // earlier row already set it. The second frame in each round proves that a change is drawn
    // once, and it leaves a still picture for the next row to start from.
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(Frame(), c.drawn) << c.what;
        EXPECT_FALSE(Frame()) << c.what << ": and the frame after is still again";
    }
    Redraw::SetOnlyOnChange(false);
    // Nothing has changed here either, so the frame is drawn purely because the setting is off.
    EXPECT_TRUE(Frame()) << "tools and tests draw every frame";
}

TEST_F(RedrawTest, NothingThreeDimensionalIsDrawnUnderAnOpaqueSplash) {
    if (!platform) return;
    struct Case {
        const char* what;
        float alpha;
        float cornerRadius;
        bool stretched;
        bool hidesTheView;
    };
    // The view may be skipped only when the cover is fully opaque, square-cornered and stretched
    // over the screen. Each of the last three rows breaks one of these conditions.
    const Case cases[] = {
        {"an opaque full-screen backdrop", 1.0f, 0, true, true},
        {"a veil the view shows through", 0.95f, 0, true, false},
        {"rounded corners let the view show", 1.0f, 40, true, false},
        {"a card smaller than the screen", 1.0f, 0, false, false},
    };
    // The same cover serves all rows, so each round sets alpha, corners, shape and anchors afresh
    // and inherits nothing from the row before.
    for (const Case& c : cases) {
        cover->gameObject.SetActive(true);
        cover->color = cover->color.WithAlpha(c.alpha);
        cover->cornerRadius = c.cornerRadius;
        cover->shape =
            c.cornerRadius > 0 ? Image::Shape::RoundedRectangle : Image::Shape::Rectangle;
        if (c.stretched) {
            cover->rectTransform().Stretch();
        } else {
            cover->rectTransform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            cover->rectTransform().SetSizeDelta({300, 300});
        }
        Frame();
        // The cover is on the screen while this count is zero, so it counts the 3D view's draw
        // calls and not those of the canvas.
        EXPECT_EQ(renderer->LastFrame().drawCalls == 0, c.hidesTheView) << c.what;
        const FrameImage shot = FrameCapture::ReadScreen();
        if (c.hidesTheView) {
            // A pixel close to the corner must have the cover's colour. Without this, a frame in
            // which nothing at all was drawn would pass as well.
            EXPECT_LT(testing::ColorDistance(shot.At(5, 5), Rgba::Hex(0x80c040)), 0.02f) << c.what;
        }
    }
    cover->gameObject.SetActive(false);
    Frame();
    EXPECT_GT(renderer->LastFrame().drawCalls, 0) << "the view returns with the splash gone";
}

// A frame held from the screen and then wanted after all (the last of a screenshot's run-up, a
// picture a test reads) shows what that frame worked out, not the frame drawn before it.
TEST_F(RedrawTest, AHeldFrameIsDrawnWhenWantedAfterAll) {
    if (!platform) return;
    const Rgba green = Rgba::Hex(0x80c040), red = Rgba::Hex(0xc04040);
    cover->gameObject.SetActive(true);
    cover->color = green;
    // The green frame has to reach the screen first, as it is what the held frame must leave in
    // place.
    ASSERT_TRUE(Frame());
    cover->color = red;
    // Applies to the coming frame, so it must be called before the step. The step still runs and
    // takes in the red colour, but reports that it was not drawn.
    Redraw::HoldNextFrame();
    EXPECT_FALSE(Frame()) << "the frame is held";
    EXPECT_LT(testing::ColorDistance(FrameCapture::ReadScreen().At(5, 5), green), 0.02f)
        << "the screen still shows the frame before";
    // No further step is made here, so the red picture can only come from the frame that was held.
    DrawIfHeld(scene);
    EXPECT_TRUE(Redraw::ThisFrame());
    EXPECT_LT(testing::ColorDistance(FrameCapture::ReadScreen().At(5, 5), red), 0.02f)
        << "the held frame's picture";
    cover->gameObject.SetActive(false);
    // The last picture had an opaque cover and therefore no 3D draw calls. With the cover hidden
    // in a held frame, a count above zero shows that the late draw includes the box.
    Redraw::HoldNextFrame();
    Frame();
    DrawIfHeld(scene);
    EXPECT_GT(renderer->LastFrame().drawCalls, 0) << "the 3D view under the UI is drawn too";
}

}  // namespace
}  // namespace zorvik
