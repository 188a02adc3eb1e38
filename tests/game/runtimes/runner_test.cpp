/*
 * Drives a PlayerController along two straight splines, frame by frame, and checks its travel, its
 * steering and the finger input behind the steering. Gameplay events start and stop the run, while
 * touches go through Input to InputHandler, whose drag the runner turns into a sideways offset and
 * a lean. Each step has a fixed length, so the expected positions are plain sums of speed and
 * time. Input is static, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/core/frame_demand.h"
#include "engine/core/screen.h"
#include "engine/core/spline_computer.h"
#include "engine/input/input.h"
#include "engine/render/virtual_camera.h"
#include "engine/store/store.h"
#include "game/core/event_manager.h"
#include "game/feedback/camera_controller.h"
#include "game/runtimes/input_handler.h"
#include "game/runtimes/player_controller.h"

namespace zorvik {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The runner, its trackers, the camera rig and the road are wired by hand before the scene starts.
// One frame is then stepped, so each test begins with the runner already placed on the road.
class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Store::OpenInMemory();
        Input::Reset();
        Screen::Set(1080, 1920, 160);
        // Two straight pieces of 10 units, end to end along +z.
        for (int i = 0; i < 2; ++i) {
            GameObject& piece = scene.CreateGameObject("Piece " + std::to_string(i));
            piece.transform.SetPosition({0, 0, 10.0f * float(i)});
            SplineComputer& spline = piece.AddComponent<SplineComputer>();
            spline.SetLocalSpline(Spline::Line({0, 0, 0}, {0, 0, 10}));
            road.emplace_back(&spline);
        }
        scene.CreateGameObject("Input").AddComponent<InputHandler>();
        GameObject& rig = scene.CreateGameObject("Rig");
        camera =
            &scene.CreateGameObject("Run Camera", &rig.transform).AddComponent<VirtualCamera>();
        cameras = &rig.AddComponent<CameraController>();
        cameras->gameCamera = camera;

        GameObject& root = scene.CreateGameObject("Runner");
        runner = &root.AddComponent<PlayerController>();
        runner->player = &scene.CreateGameObject("Player", &root.transform).transform;
        runner->tracker = &scene.CreateGameObject("Tracker", &root.transform).transform;
        runner->tracker2 = &scene.CreateGameObject("Tracker2", &root.transform).transform;
        runner->cameraController = cameras;
        runner->SetSplineList(road);
        runner->OnRoadFinished.Subscribe(this, &RunnerTest::Finished);
        scene.Start();
        scene.Step(kFrame);
    }
    void TearDown() override {
        Input::Reset();
        Store::Close();
    }
    void Finished() { ++finishes; }
    // Moves the first finger by `dx` pixels this frame.
    void Frame(std::optional<float> x = std::nullopt, int finger = 0) {
        // `x` is an absolute position in pixels, so the drag is its difference from the last one.
        // A finger not yet down is pressed there, and one already down is moved. Without `x` a
        // held finger stays down and still.
        Input::BeginFrame();
        if (x) {
            bool down = false;
            for (const Touch& touch : Input::Touches()) down |= touch.fingerId == finger;
            if (down) {
                Input::PointerMove(finger, {*x, 500});
            } else {
                Input::PointerDown(finger, {*x, 500});
            }
        }
        scene.Step(kFrame);
    }
    void Frames(float seconds) {
        // Rounds to the nearest frame, since a quotient a hair under a whole number would
        // otherwise lose one: 1.2 seconds is 72 frames.
        for (int i = 0; i < int(std::lround(seconds / kFrame)); ++i) Frame();
    }
    float Z() const { return runner->transform.Position().z; }

    Scene scene;
    std::vector<Ref<SplineComputer>> road;
    PlayerController* runner = nullptr;
    CameraController* cameras = nullptr;
    VirtualCamera* camera = nullptr;
    int finishes = 0;
};

TEST_F(RunnerTest, WaitsAtItsStartUntilGameplayStartsAndTheCameraFollowsTheTracker) {
    EXPECT_NEAR(Z(), 3.0f, 1e-4f);
    EXPECT_EQ(camera->follow.Get(), runner->tracker.Get());
    EXPECT_EQ(camera->lookAt.Get(), runner->tracker.Get());
    Frames(1);
    EXPECT_NEAR(Z(), 3.0f, 1e-4f);
    // Drops what earlier frames asked for, so the check below sees the requests of a single
    // waiting frame.
    FrameDemand::TakeRequests();
    Frame();
    EXPECT_FALSE(FrameDemand::TakeRequests().IsMoving()) << "waiting costs nothing";
    EventManager::OnGameplayStarted();
    Frames(1);
    // One second at the default speed of 4, from the start at 3.
    EXPECT_NEAR(Z(), 7.0f, 1e-3f);
    // Running, it keeps the frames coming with no finger down.
    EXPECT_TRUE(FrameDemand::TakeRequests().IsMoving());
}

TEST_F(RunnerTest, CarriesTheOvershootIntoTheNextPieceAndStopsForGoodAtTheEnd) {
    runner->moveSpeed = 6;  // 0.1 units a frame
    EventManager::OnGameplayStarted();
    Frames(1.2f);  // 3 + 7.2: just past the first piece's end
    EXPECT_EQ(runner->SplineIndex(), 1);
    EXPECT_NEAR(Z(), 10.2f, 1e-3f);
    // Travel is counted along the current piece, so it restarts with the 0.2 units left over from
    // the first.
    EXPECT_NEAR(runner->TotalTravel(), 0.2f, 1e-3f);
    // 120 frames would cover 12 units where 9.8 remain, so the road ends partway through.
    Frames(2);
    EXPECT_TRUE(runner->IsRoadFinished());
    EXPECT_EQ(finishes, 1);
    const float end = Z();
    // The runner may stop short of 20, but by less than two frames' movement.
    EXPECT_GT(end, 19.8f);
    // A new start must neither move a runner that has used up its road nor report the finish
    // again.
    EventManager::OnGameplayStarted();
    Frames(1);
    EXPECT_EQ(Z(), end);
    EXPECT_EQ(finishes, 1);
}

TEST_F(RunnerTest, GameplayFinishedStopsItAndTheNextStartResumes) {
    EventManager::OnGameplayStarted();
    Frames(0.5f);
    EventManager::OnGameplayFinished(true);
    const float stopped = Z();
    Frames(1);
    EXPECT_EQ(Z(), stopped);
    EventManager::OnGameplayStarted();
    Frames(0.5f);
    // Half a second at speed 4 adds two units to where it stopped, so the pause costs no ground.
    EXPECT_NEAR(Z(), stopped + 2.0f, 1e-3f);
}

TEST_F(RunnerTest, StopAndContinueTweenTheSpeed) {
    EventManager::OnGameplayStarted();
    runner->StopPlayer(0.5f);
    // Halfway through the half-second tween the speed is still above zero; the next 0.3 seconds
    // carry it past the end, where it must be exactly zero.
    Frames(0.25f);
    EXPECT_GT(runner->CurrentSpeed(), 0.0f);
    Frames(0.3f);
    EXPECT_EQ(runner->CurrentSpeed(), 0.0f);
    const float held = Z();
    Frames(0.5f);
    EXPECT_EQ(Z(), held);
    // A zero duration takes effect within the call, with no frame stepped in between, both for
    // continuing and for stopping.
    runner->ContinuePlayer(0);
    EXPECT_EQ(runner->CurrentSpeed(), 4.0f);
    runner->StopPlayer(0.0f);
    EXPECT_EQ(runner->CurrentSpeed(), 0.0f);
}

TEST_F(RunnerTest, AnInchOfDragMovesTheTargetThreeUnitsAndLeansAsFarAsAllowed) {
    EventManager::OnGameplayStarted();
    Frame(100.0f);  // the finger lands: no drag yet
    EXPECT_EQ(runner->Offset(), 0.0f);
    Frame(260.0f);  // one inch at 160 dpi
    EXPECT_NEAR(runner->Offset(), 3.0f, 1e-5f);
    // One frame of following at 8 per second, and a lean of 48 degrees held to 30, easing back.
    EXPECT_NEAR(runner->CurrentOffset(), 3.0f * 8.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(runner->player->LocalPosition().x, runner->CurrentOffset(), 1e-5f);
    // The tracker takes half the sideways offset, 0.2 against the player's 0.4, so the camera that
    // follows it swings less than the player.
    EXPECT_NEAR(runner->tracker->LocalPosition().x, runner->CurrentOffset() * 0.5f, 1e-5f);
    EXPECT_NEAR(runner->player->LocalEulerAngles().y, 30.0f, 1e-3f);
    // The player is turned to the full 30 degrees before the lean eases, so the stored rotation is
    // already down to 28.
    EXPECT_NEAR(runner->Rotation(), 30.0f * (1 - 4.0f / 60.0f), 1e-3f);
    Frame(420.0f);  // another inch: the target stays at the limit
    EXPECT_NEAR(runner->Offset(), 3.0f, 1e-5f);
    // With the finger held still, the gap to the target shrinks by 8/60 a frame, leaving under
    // 0.001 after 60 frames. The lean, at most 28 at the start, falls to about 0.45.
    for (int i = 0; i < 60; ++i) Frame(420.0f);
    EXPECT_NEAR(runner->CurrentOffset(), 3.0f, 1e-3f);
    EXPECT_LT(runner->Rotation(), 0.5f);  // a fifteenth less each frame
    // Each frame drags three inches left, worth nine units. The first alone would take the target
    // from 3 to -6, so it is held at -3.
    for (int i = 0; i < 3; ++i) Frame(420.0f - 160.0f * 3.0f * float(i + 1));
    EXPECT_NEAR(runner->Offset(), -3.0f, 1e-5f);
}

TEST_F(RunnerTest, DragInInchesFollowsTheScreenDensity) {
    struct Case {
        float dpi;
        float pixels;
        float inches;
    };
    // The same 80 pixels are half an inch at 160 dpi and a quarter at 320. A reported density of 0
    // must not divide: the drag is then measured at 160 dpi, making 160 pixels one inch.
    for (const Case c : {Case{160, 80, 0.5f}, Case{320, 80, 0.25f}, Case{0, 160, 1.0f}}) {
        Screen::Set(1080, 1920, 160);
        InputHandler::ScreenDPI = c.dpi;  // as a device reports it
        Frame(500);
        Frame(500 + c.pixels);
        EXPECT_EQ(InputHandler::DeltaMousePosition.x, c.pixels);
        EXPECT_NEAR(InputHandler::DeltaMouseInchesPosition().x, c.inches, 1e-6f) << c.dpi;
        // Lifts the finger, which Frame cannot do, so that the next case's first position is a
        // fresh press and not a drag.
        Input::BeginFrame();
        Input::PointerUp(0, {600, 500});
        scene.Step(kFrame);
    }
}

TEST_F(RunnerTest, FirstFingerQueriesAndDragPerFrame) {
    Frame(100);
    EXPECT_TRUE(InputHandler::GetMouseButtonDown());
    EXPECT_TRUE(InputHandler::GetMouseButton());
    EXPECT_EQ(InputHandler::DeltaMousePosition, Vec2(0, 0));
    EXPECT_EQ(InputHandler::GetMousePosition(), Vec3(100, 500, 0));
    Frame(130);
    EXPECT_FALSE(InputHandler::GetMouseButtonDown());
    EXPECT_EQ(InputHandler::DeltaMousePosition, Vec2(30, 0));
    // A second finger moving does not count.
    Frame(900, 1);
    // This finger moves 200 pixels, yet drag and position stay with the first finger, which rests
    // at 130.
    Frame(700, 1);
    EXPECT_EQ(InputHandler::DeltaMousePosition, Vec2(0, 0));
    EXPECT_EQ(InputHandler::GetMousePosition(), Vec3(130, 500, 0));
    // The release frame still reports the last movement.
    Input::BeginFrame();
    Input::PointerUp(0, {150, 500});
    scene.Step(kFrame);
    EXPECT_TRUE(InputHandler::GetMouseButtonUp());
    EXPECT_FALSE(InputHandler::GetMouseButton());
    EXPECT_EQ(InputHandler::DeltaMousePosition, Vec2(20, 0));
    // The second finger, first now, starts a drag of its own rather than jumping.
    Frame(720, 1);
    EXPECT_EQ(InputHandler::DeltaMousePosition, Vec2(0, 0));
    Frame(730, 1);
    EXPECT_EQ(InputHandler::DeltaMousePosition, Vec2(10, 0));
    // With no fingers left the queries fall back to zero instead of keeping the last position.
    Input::Reset();
    Frame();
    EXPECT_FALSE(InputHandler::GetMouseButton());
    EXPECT_EQ(InputHandler::GetMousePosition(), Vec3(0, 0, 0));
    EXPECT_EQ(InputHandler::DeltaMousePosition, Vec2(0, 0));
}

}  // namespace
}  // namespace zorvik
