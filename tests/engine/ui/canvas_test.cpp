#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/safe_area_fitter.h"
#include "ui_fixture.h"

namespace zorvik::testing {
namespace {

class CanvasTest : public UiTest {};

struct ScreenCase {
    int width, height;
    float scale;
    Vec2 canvasSize;
};

// The whole reference rectangle always fits: a landscape window matches the height, a phone
// taller than the reference the width, and the canvas grows on the long side.
TEST_F(CanvasTest, ScalerKeepsTheWholeReferenceInEveryWindow) {
    const ScreenCase cases[] = {
        {1080, 1920, 1.0f, {1080, 1920}},
        {540, 960, 0.5f, {1080, 1920}},
        {720, 1600, 720.0f / 1080, {1080, 2400}},
        {1920, 1080, 1080.0f / 1920, {1920 * 1920.0f / 1080, 1920}},
        {1280, 720, 720.0f / 1920, {1280 * 1920.0f / 720, 1920}},
        {3440, 1440, 1440.0f / 1920, {3440 * 1920.0f / 1440, 1920}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::Set(c.width, c.height);
        Frame();
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
        ExpectNear(canvas->Size(), c.canvasSize, 1e-1f);
        EXPECT_GE(canvas->Size().x, 1080 - 1e-2f);
        EXPECT_GE(canvas->Size().y, 1920 - 1e-2f);
        // The canvas covers the screen exactly.
        const auto corners = canvas->rectTransform().GetWorldCorners();
        ExpectNear(Vec2(corners[0]), {0, 0}, 1e-2f);
        ExpectNear(Vec2(corners[2]), {float(c.width), float(c.height)}, 1e-2f);
    }
}

TEST_F(CanvasTest, ScalerFollowsOneSideWhenAskedTo) {
    CanvasScaler& scaler = *canvas->GetComponent<CanvasScaler>();
    scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    Screen::Set(720, 1600);
    scaler.matchWidthOrHeight = 0;
    Frame();
    EXPECT_NEAR(canvas->Size().x, 1080, 1e-2f);
    scaler.matchWidthOrHeight = 1;
    Frame();
    EXPECT_NEAR(canvas->Size().y, 1920, 1e-2f);
    // Half way: the geometric mean of the two ratios.
    scaler.matchWidthOrHeight = 0.5f;
    Frame();
    EXPECT_NEAR(canvas->ScaleFactor(), std::sqrt((720.0f / 1080) * (1600.0f / 1920)), 1e-4f);
}

struct AreaCase {
    const char* name;
    int width, height;
    SafeArea safe;
    SafeArea content;
};

// Content made for the portrait reference stays in a centred portrait column of a landscape
// window, and inside the safe area everywhere.
TEST_F(CanvasTest, SafeAreaFitterKeepsContentInThePortraitColumn) {
    const float column1080 = 1080 * 1080.0f / 1920;
    const AreaCase cases[] = {
        {"portrait", 1080, 1920, {0, 0, 1080, 1920}, {0, 0, 1080, 1920}},
        {"portrait notch", 1080, 1920, {0, 60, 1080, 1760}, {0, 60, 1080, 1760}},
        {"tall phone", 1080, 2400, {0, 0, 1080, 2400}, {0, 0, 1080, 2400}},
        {"landscape",
         1920,
         1080,
         {0, 0, 1920, 1080},
         {(1920 - column1080) / 2, 0, column1080, 1080}},
        // A safe area that is narrower than the column keeps its own edges.
        {"landscape notch",
         1920,
         1080,
         {0, 0, 900, 1080},
         {(1920 - column1080) / 2, 0, 900 - (1920 - column1080) / 2, 1080}},
    };
    RectTransform& safe = Element("Safe");
    safe.Stretch();
    safe.gameObject.AddComponent<SafeAreaFitter>();
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::Set(c.width, c.height);
        Screen::SetSafeArea(c.safe);
        Frame();
        const auto corners = safe.GetWorldCorners();
        ExpectNear(Vec2(corners[0]), {c.content.x, c.content.y}, 1e-1f);
        ExpectNear(Vec2(corners[2]),
                   {c.content.x + c.content.width, c.content.y + c.content.height}, 1e-1f);
    }
    Screen::Set(1080, 1920);
    Screen::SetSafeArea({0, 0, 1080, 1920});
}

TEST_F(CanvasTest, EveryConversionGoesBothWays) {
    Screen::Set(540, 960);  // half scale: one canvas unit is half a pixel
    Frame();
    RectTransform& panel = Element("Panel");
    panel.Set({0, 0}, {0, 0}, {0, 0}, {100, 200}, {300, 300});
    panel.transform.SetLocalEulerAngles({0, 0, 90});
    Layout();

    const Vec2 screen{135, 480};
    const Vec2 viewport = RectTransformUtility::ScreenToViewportPoint(screen);
    ExpectNear(viewport, {0.25f, 0.5f});
    ExpectNear(RectTransformUtility::ViewportToScreenPoint(viewport), screen);

    const Vec2 canvasPoint = canvas->ScreenToCanvasPoint(screen);
    ExpectNear(canvasPoint, {270, 960});
    ExpectNear(canvas->CanvasToScreenPoint(canvasPoint), screen);

    // The panel's pivot sits at canvas (100, 200) = screen (50, 100); turned a quarter
    // counter-clockwise, its local +x points up the screen.
    Vec2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {50, 150}, local));
    ExpectNear(local, {100, 0}, 1e-2f);
    ExpectNear(RectTransformUtility::LocalPointToScreenPoint(panel, local), {50, 150}, 1e-2f);
    Vec3 world;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(panel, {50, 150}, world));
    ExpectNear(RectTransformUtility::UiWorldToScreenPoint(world), {50, 150});
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(panel, {40, 150}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(panel, {60, 150}));

    // The 3D world through a camera and back.
    GameObject& eye = scene.CreateGameObject("Camera");
    Camera& camera = eye.AddComponent<Camera>();
    eye.transform.SetPosition({0, 0, -10});
    const Vec3 point{1, 2, 0};
    const Vec2 onScreen = RectTransformUtility::WorldToScreenPoint(&camera, point);
    const Vec3 back = RectTransformUtility::ScreenToWorldPoint(&camera, onScreen, 10);
    EXPECT_NEAR(back.x, point.x, 1e-3f);
    EXPECT_NEAR(back.y, point.y, 1e-3f);
    EXPECT_NEAR(back.z, point.z, 1e-3f);
}

}  // namespace
}  // namespace zorvik::testing
