/*
 * Checks the switching between two virtual cameras by what it leaves behind: their priorities, the
 * brain's default blend time and the place of the output object. A test asks for a switch, by a
 * direct call or through the gameplay event, and steps the scene before it looks at the output.
 * The gameplay event is static, so a controller that stayed subscribed after its scene was gone
 * would still be called by later tests.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "game/core/event_manager.h"
#include "game/feedback/camera_controller.h"

namespace zorvik {
namespace {

// The start and game cameras with the switcher at its authored defaults, the output's own blend
// time set to something else so that every switch must set it.
class CameraControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        start = &Place("Start", {0, 6, -12}, 10);
        game = &Place("Game", {0, 20, -16}, 9);
        GameObject& output = scene.CreateGameObject("Output");
        output.AddComponent<Camera>();
        brain = &output.AddComponent<CameraBrain>();
        brain->defaultBlendTime = 2.0f;
        controller = &scene.CreateGameObject("Cameras").AddComponent<CameraController>();
        // The cameras and the brain are wired before scene.Start(), so the controller has them
        // when the scene starts it.
        controller->startCamera = start;
        controller->gameCamera = game;
        controller->brain = brain;
        scene.Start();
        scene.Step(1.0f / 60);
    }

    VirtualCamera& Place(const char* name, const Vec3& at, int priority) {
        GameObject& object = scene.CreateGameObject(name);
        object.transform.SetPosition(at);
        object.transform.LookAt({0, 0, 0});
        VirtualCamera& camera = object.AddComponent<VirtualCamera>();
        camera.SetPriority(priority);
        return camera;
    }
    Vec3 Eye() const { return brain->transform.Position(); }

    Scene scene;
    // These point at components on objects the scene created; the fixture frees none of them, and
    // they are valid as long as their object is.
    VirtualCamera* start = nullptr;
    VirtualCamera* game = nullptr;
    CameraBrain* brain = nullptr;
    CameraController* controller = nullptr;
};

TEST_F(CameraControllerTest, PreparingALevelCutsToTheStartCamera) {
    // One second is longer than the 0.5 s blend, so the return starts from a settled game camera
    // and not from the start camera that SetUp left live.
    controller->ActivateCamera(CameraController::CameraType::GameCamera, 0.5f);
    scene.Advance(1.0f);
    controller->ActivateStartCamera();
    scene.Step(1.0f / 60);
    EXPECT_EQ(controller->activeCameraType, CameraController::CameraType::StartCamera);
    EXPECT_EQ(start->Priority(), 10);
    EXPECT_EQ(game->Priority(), 9);
    EXPECT_FLOAT_EQ(brain->defaultBlendTime, 0);
    EXPECT_TRUE(Approximately(Eye(), start->transform.Position())) << "a cut, no blend";
}

TEST_F(CameraControllerTest, GameplayStartingBlendsToTheGameCameraWithinOneSecond) {
    EventManager::OnGameplayStarted();
    EXPECT_EQ(controller->activeCameraType, CameraController::CameraType::GameCamera);
    EXPECT_FLOAT_EQ(brain->defaultBlendTime, 1.0f) << "-1 stands for the default blend";
    // 1/60 s plus 0.9 s is about 0.917 s, still inside the 1 s blend; another 0.12 s makes about
    // 1.037 s, just past its end. With the 2 s from SetUp the blend would still be running there.
    scene.Step(1.0f / 60);
    scene.Advance(0.9f);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_FALSE(Approximately(Eye(), game->transform.Position()));
    scene.Advance(0.12f);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_TRUE(Approximately(Eye(), game->transform.Position()));
}

TEST_F(CameraControllerTest, ActivatingTheLiveCameraOnlyChangesTheBlendTime) {
    controller->ActivateCamera(CameraController::CameraType::StartCamera, 3.0f);
    scene.Step(1.0f / 60);
    EXPECT_EQ(brain->ActiveVirtualCamera(), start);
    EXPECT_EQ(start->Priority(), 10);
    EXPECT_EQ(game->Priority(), 9);
    EXPECT_FLOAT_EQ(brain->defaultBlendTime, 3.0f);
    EXPECT_FALSE(brain->IsBlending());
}

TEST_F(CameraControllerTest, CameraTargetsReachBothCameras) {
    GameObject& runner = scene.CreateGameObject("Runner");
    controller->SetCameraTargets(runner.transform);
    EXPECT_EQ(start->follow.Get(), &runner.transform);
    EXPECT_EQ(start->lookAt.Get(), &runner.transform);
    EXPECT_EQ(game->follow.Get(), &runner.transform);
    EXPECT_EQ(game->lookAt.Get(), &runner.transform);
}

TEST_F(CameraControllerTest, ADestroyedControllerNoLongerListensForGameplay) {
    // The event may have other listeners, so the test compares with the count before the
    // destruction instead of expecting zero.
    const std::size_t listeners = EventManager::GameplayStarted.Count();
    // From here on controller dangles; the cameras sit on objects of their own and can still be
    // read.
    scene.DestroyImmediate(controller->gameObject);
    EXPECT_EQ(EventManager::GameplayStarted.Count(), listeners - 1);
    EventManager::OnGameplayStarted();
    EXPECT_EQ(start->Priority(), 10) << "nobody switched the cameras";
    EXPECT_EQ(game->Priority(), 9);
}

}  // namespace
}  // namespace zorvik
