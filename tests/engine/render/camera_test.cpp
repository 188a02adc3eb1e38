// A camera framed for a portrait phone keeps that frame whole in any window.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"

namespace zorvik {
namespace {

constexpr float kPortrait = 1080.0f / 1920.0f;

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& eye = scene.CreateGameObject("Camera");
        camera = &eye.AddComponent<Camera>();
        camera->fieldOfView = 50;
        camera->designAspect = kPortrait;
        eye.transform.SetPosition({0, 0, -10});
        scene.Start();
    }
    void TearDown() override { Screen::Set(1080, 1920); }

    // The corners of the frame the camera was designed for, ten units ahead.
    Vec3 DesignCorner(float sx, float sy) const {
        const float halfHeight = 10 * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
        return {sx * halfHeight * kPortrait, sy * halfHeight, 0};
    }

    Scene scene;
    Camera* camera = nullptr;
};

struct WindowCase {
    const char* name;
    int width, height;
    // Where the designed frame's right edge lands (viewport x) and its top edge (viewport y).
    float right, top;
};

TEST_F(CameraTest, TheDesignedFrameStaysWholeAndCentredInEveryWindow) {
    const WindowCase cases[] = {
        {"portrait", 540, 960, 1.0f, 1.0f},
        // A taller phone: the full width is kept, the frame sits between sea above and below.
        {"tall phone", 1080, 2400, 1.0f, 0.5f + 0.5f * (1920.0f / 2400)},
        // Landscape: the full height is kept, the frame is the centre column.
        {"landscape", 1920, 1080, 0.5f + 0.5f * (1080 * kPortrait / 1920), 1.0f},
        {"small landscape", 1280, 720, 0.5f + 0.5f * (720 * kPortrait / 1280), 1.0f},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::Set(c.width, c.height);
        const Vec3 topRight = camera->WorldToViewportPoint(DesignCorner(1, 1));
        EXPECT_NEAR(topRight.x, c.right, 1e-3f);
        EXPECT_NEAR(topRight.y, c.top, 1e-3f);
        const Vec3 bottomLeft = camera->WorldToViewportPoint(DesignCorner(-1, -1));
        EXPECT_NEAR(bottomLeft.x, 1 - c.right, 1e-3f);
        EXPECT_NEAR(bottomLeft.y, 1 - c.top, 1e-3f);
        // A tap on the frame's corner finds the corner again.
        const Ray ray = camera->ViewportPointToRay({topRight.x, topRight.y});
        const Vec3 hit = ray.origin + ray.direction * ((0 - ray.origin.z) / ray.direction.z);
        EXPECT_NEAR(glm::distance(hit, DesignCorner(1, 1)), 0, 1e-3f);
    }
}

TEST_F(CameraTest, WithoutADesignedShapeTheVerticalFieldOfViewHolds) {
    camera->designAspect = 0;
    Screen::Set(1080, 2400);
    EXPECT_FLOAT_EQ(camera->FieldOfViewFor(1080.0f / 2400), 50);
    // The designed frame's sides fall off a taller screen.
    EXPECT_GT(camera->WorldToViewportPoint(DesignCorner(1, 0)).x, 1.05f);
}

}  // namespace
}  // namespace zorvik
