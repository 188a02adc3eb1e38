/*
 * Tests how CameraBrain drives the output camera from the virtual cameras in a scene: which one it
 * takes, how it blends to another, and when it leaves the output alone. The fixture makes A live
 * before each test body. A test then changes a priority, a placement, a target or the active
 * state, steps the scene so the brain takes it in, and reads the result from the output camera's
 * transform and field of view. The curves are tested apart, without a scene.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/camera_brain.h"
#include "engine/render/virtual_camera.h"

namespace zorvik {
namespace {

// Two placements ten units apart with different lenses, and the output camera with its brain.
class CameraBrainTest : public ::testing::Test {
protected:
    void SetUp() override {
        a = &Place("A", {0, 10, -10}, 40, 10);
        b = &Place("B", {10, 10, -10}, 60, 9);
        GameObject& output = scene.CreateGameObject("Output");
        camera = &output.AddComponent<Camera>();
        brain = &output.AddComponent<CameraBrain>();
        // A linear curve lets the tests work out a view part way through a blend by simple
        // proportion.
        brain->blendCurve = BlendCurve::Linear;
        scene.Start();
        // One step lets the brain take A, priority 10 against 9, so later changes start from a
        // settled view.
        scene.Step(1.0f / 60);
    }

    VirtualCamera& Place(const char* name, const Vec3& at, float fov, int priority) {
        GameObject& object = scene.CreateGameObject(name);
        object.transform.SetPosition(at);
        // The aim depends on where the object stands, so the position has to be set first.
        object.transform.LookAt({0, 0, 0});
        VirtualCamera& placed = object.AddComponent<VirtualCamera>();
        placed.lens.fieldOfView = fov;
        placed.SetPriority(priority);
        return placed;
    }
    Vec3 Eye() const { return camera->transform.Position(); }

    Scene scene;
    VirtualCamera* a = nullptr;
    VirtualCamera* b = nullptr;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(CameraBrainTest, TheFirstLiveCameraIsTakenAtOnce) {
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    EXPECT_TRUE(Approximately(Eye(), {0, 10, -10}));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
    EXPECT_FALSE(brain->IsBlending());
}

// The brain applies its pose every frame; a pose that did not change must not read as a moved
// camera, or the resting game would redraw the whole screen every frame.
TEST_F(CameraBrainTest, AStillCameraStaysUnchangedUntilItsPlacementMoves) {
    const unsigned long long still = camera->transform.Version();
    for (int i = 0; i < 3; ++i) scene.Step(1.0f / 60);
    EXPECT_EQ(camera->transform.Version(), still);
    a->transform.SetPosition({0, 12, -10});
    scene.Step(1.0f / 60);
    EXPECT_NE(camera->transform.Version(), still);
    EXPECT_TRUE(Approximately(Eye(), {0, 12, -10}));
}

TEST_F(CameraBrainTest, ABlendTimeOfZeroCuts) {
    brain->defaultBlendTime = 0;
    b->SetPriority(11);
    scene.Step(1.0f / 60);
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    EXPECT_TRUE(Approximately(Eye(), {10, 10, -10}));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
    EXPECT_TRUE(Approximately(camera->transform.Rotation(), b->transform.Rotation()));
}

TEST_F(CameraBrainTest, ABlendMovesPositionRotationAndLensOverItsTime) {
    brain->defaultBlendTime = 0.5f;
    b->SetPriority(11);
    scene.Step(1.0f / 60);  // the switch is seen: the blend starts from A
    EXPECT_TRUE(Approximately(Eye(), {0, 10, -10}));
    // About 0.24 / 0.5 = 0.48 of the way: x near 4.8 and a field of view near 40 + 0.48 * 20 =
    // 49.6, both within the margins below.
    scene.Advance(0.24f);
    EXPECT_NEAR(Eye().x, 5.0f, 0.4f) << "half way after half the time (linear curve)";
    EXPECT_NEAR(camera->fieldOfView, 50.0f, 2.0f);
    EXPECT_GT(Angle(camera->transform.Rotation(), a->transform.Rotation()), 1.0f);
    scene.Advance(0.24f);  // 0.49 s in all
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_LT(Eye().x, 9.95f);
    scene.Advance(0.02f);  // 0.51 s
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_TRUE(Approximately(Eye(), {10, 10, -10}));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
}

TEST_F(CameraBrainTest, ASwitchDuringABlendStartsFromTheViewOfThatMoment) {
    brain->defaultBlendTime = 1.0f;
    b->SetPriority(11);
    scene.Step(1.0f / 60);
    scene.Advance(0.5f);
    const Vec3 midway = Eye();
    a->SetPriority(12);
    scene.Step(1.0f / 60);
    // One frame of the way back would cover about 5 / 60 = 0.08 units, so the margin of 0.01 also
    // demands that the new blend shows its starting view on the step that sees the switch.
    EXPECT_LT(glm::length(Eye() - midway), 0.01f) << "no jump back to B's end or A's start";
    scene.Advance(1.05f);
    EXPECT_TRUE(Approximately(Eye(), {0, 10, -10}));
}

TEST_F(CameraBrainTest, EqualPrioritiesGoToTheCameraGivenItsPriorityLast) {
    brain->defaultBlendTime = 0;
    b->SetPriority(10);
    scene.Step(1.0f / 60);
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    // A already has priority 10; setting the same value again is enough to put it ahead of B.
    a->SetPriority(10);
    scene.Step(1.0f / 60);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    a->gameObject.SetActive(false);
    scene.Step(1.0f / 60);
    EXPECT_EQ(brain->ActiveVirtualCamera(), b) << "a disabled camera is never live";
}

TEST_F(CameraBrainTest, FollowAndLookAtTargetsPlaceTheView) {
    GameObject& runner = scene.CreateGameObject("Runner");
    runner.transform.SetPosition({3, 0, 7});
    a->follow = &runner.transform;
    a->followOffset = {0, 4, -6};
    a->lookAt = &runner.transform;
    scene.Step(1.0f / 60);
    // The runner at (3, 0, 7) plus the offset (0, 4, -6) gives the eye; from there the runner lies
    // along (0, -4, 6).
    EXPECT_TRUE(Approximately(Eye(), {3, 4, 1}));
    EXPECT_TRUE(Approximately(camera->transform.Forward(), glm::normalize(Vec3{0, -4, 6})));
    DestroyImmediate(runner);
    scene.Step(1.0f / 60);  // a gone target leaves the camera where its transform is
    EXPECT_TRUE(Approximately(Eye(), {0, 10, -10}));
}

// A chase camera: the offset and the aim turn with the runner, so it stays behind him round a bend.
TEST_F(CameraBrainTest, AnOffsetInTheTargetsAxesTurnsWithIt) {
    GameObject& runner = scene.CreateGameObject("Runner");
    runner.transform.SetPosition({3, 0, 7});
    runner.transform.SetRotation(AngleAxis(90, {0, 1, 0}));  // heading +x
    a->follow = &runner.transform;
    a->lookAt = &runner.transform;
    a->followOffset = {0, 4, -6};
    a->followInTargetSpace = true;
    a->lookAtOffset = {0, 0, 4};
    scene.Step(1.0f / 60);
    // The quarter turn takes +z to +x, so the offset becomes (-6, 4, 0) and the eye (-3, 4, 7).
    // The aim offset becomes (4, 0, 0), which puts the aim at (7, 0, 7), that is (10, -4, 0) from
    // the eye.
    EXPECT_TRUE(Approximately(Eye(), {-3, 4, 7})) << Eye();
    EXPECT_TRUE(Approximately(camera->transform.Forward(), glm::normalize(Vec3{10, -4, 0})));
}

TEST(BlendCurveTest, CurvesRunFromZeroToOne) {
    for (BlendCurve curve :
         {BlendCurve::Linear, BlendCurve::EaseInOut, BlendCurve::EaseIn, BlendCurve::EaseOut}) {
        EXPECT_FLOAT_EQ(CameraBrain::Evaluate(curve, 0), 0);
        EXPECT_FLOAT_EQ(CameraBrain::Evaluate(curve, 1), 1);
        EXPECT_FLOAT_EQ(CameraBrain::Evaluate(curve, 2), 1) << "clamped past the end";
        // Two samples in rising order catch a curve that runs backwards between its ends.
        EXPECT_LE(CameraBrain::Evaluate(curve, 0.3f), CameraBrain::Evaluate(curve, 0.6f));
    }
    EXPECT_FLOAT_EQ(CameraBrain::Evaluate(BlendCurve::EaseInOut, 0.5f), 0.5f);
    // Below the straight line early on: the ease starts slowly, which the matching values at 0,
    // 0.5 and 1 could not tell from Linear.
    EXPECT_LT(CameraBrain::Evaluate(BlendCurve::EaseInOut, 0.1f), 0.1f);
}

}  // namespace
}  // namespace zorvik
