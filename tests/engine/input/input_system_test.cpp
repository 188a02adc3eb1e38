/*
 * Sends pointer events through the static Input, steps a scene, and compares the hooks that reach
 * two boxes with an expected list. The fixture's camera turns box positions into screen points, so
 * presses are aimed at boxes and not at fixed pixels. Every box carries a logger that appends to
 * one shared list, in which the order of calls can be read. A press is tied to the collider it
 * began on, and most tests look at what that means when the release happens elsewhere, later, over
 * the UI or after the collider has gone.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/input/box_collider.h"
#include "engine/input/input_system.h"
#include "engine/input/physics.h"
#include "engine/render/camera.h"

namespace zorvik {
namespace {

// Writes down every pointer hook it receives, with its object's name.
class TapLog : public Component, public PointerTarget {
public:
    // Points to the fixture's list. The hooks use it unchecked, so it must be set before the first
    // event, as AddBox does.
    std::vector<std::string>* log = nullptr;
    void OnMouseDown() override { log->push_back(gameObject.name + " down"); }
    void OnMouseUp() override { log->push_back(gameObject.name + " up"); }
    void OnMouseUpAsButton() override { log->push_back(gameObject.name + " button"); }
};

// A camera above the table looking straight down, and two boxes side by side on it.
class InputSystemTest : public ::testing::Test {
protected:
    // Input and Screen are set through static calls, not through the scene, so they are put into a
    // known state before anything is projected or pressed. At 540 by 960 the screen centre is
    // (270, 480), which is the world origin between the boxes.
    void SetUp() override {
        Input::Reset();
        Screen::Set(540, 960);
        GameObject& eye = scene.CreateGameObject("Camera");
        eye.transform.SetPosition({0, 10, 0});
        // The view runs along y, so y cannot serve as the up direction; +z is given instead and
        // points to the top of the screen.
        eye.transform.LookAt({0, 0, 0}, {0, 0, 1});
        camera = &eye.AddComponent<Camera>();
        left = &AddBox("Left", {-1.5f, 0, 0});
        right = &AddBox("Right", {1.5f, 0, 0});
        input = &scene.System<InputSystem>();
        scene.Start();
        scene.Step(1.0f / 60);
    }
    // Keeps a press left open by one test from reaching the next.
    void TearDown() override { Input::Reset(); }

    BoxCollider& AddBox(const char* name, const Vec3& at) {
        GameObject& object = scene.CreateGameObject(name);
        object.transform.SetPosition(at);
        BoxCollider& collider = object.AddComponent<BoxCollider>();
        object.AddComponent<TapLog>().log = &log;
        return collider;
    }
    // Aims at the box's position at the time of the call, so the collider must still exist, though
    // it may be inactive.
    Vec2 On(const BoxCollider& box) const {
        return Vec2(camera->WorldToScreenPoint(box.transform.Position()));
    }

    // One frame whose events are the given presses and releases of finger 0.
    void Frame(const std::vector<std::pair<PointerEvent::Kind, Vec2>>& events) {
        // Must come before the events, so that they belong to the input frame the step below
        // reads.
        Input::BeginFrame();
        for (const auto& [kind, at] : events) {
            if (kind == PointerEvent::Kind::Down) Input::PointerDown(0, at);
            if (kind == PointerEvent::Kind::Move) Input::PointerMove(0, at);
            if (kind == PointerEvent::Kind::Up) Input::PointerUp(0, at);
            // A cancel carries no position; the one in the pair is ignored.
            if (kind == PointerEvent::Kind::Cancel) Input::PointerCancel(0);
        }
        scene.Step(1.0f / 60);
    }

    Scene scene;
    // Borrowed from the scene, which owns the components; a destroyed one must not be used through
    // its pointer.
    Camera* camera = nullptr;
    BoxCollider* left = nullptr;
    BoxCollider* right = nullptr;
    InputSystem* input = nullptr;
    std::vector<std::string> log;
};

using Kind = PointerEvent::Kind;

TEST_F(InputSystemTest, TheRayFromThePointerHitsTheBoxUnderIt) {
    EXPECT_EQ(InputSystem::ColliderAt(On(*left)), left);
    EXPECT_EQ(InputSystem::ColliderAt(On(*right)), right);
    EXPECT_EQ(InputSystem::ColliderAt({270, 480}), nullptr) << "the gap between the boxes";
    // The nearer of two boxes on one ray wins.
    GameObject& above = scene.CreateGameObject("Above");
    above.transform.SetPosition({-1.5f, 3, 0});
    BoxCollider& top = above.AddComponent<BoxCollider>();
    // Centred at (-1.5, 3, 0), the box spans x from -3 to 0 and its top face lies at 3 + 0.5 =
    // 3.5, between the camera at 10 and the left box.
    top.size = {3, 1, 3};
    scene.Step(1.0f / 60);
    EXPECT_EQ(InputSystem::ColliderAt(On(*left)), &top);
    const Ray ray = camera->ScreenPointToRay(On(*left));
    const std::optional<RaycastHit> hit = Physics::Raycast(ray);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 3.5f, 1e-3f) << "the ray enters through the top face";
    EXPECT_NEAR(hit->distance, glm::length(hit->point - ray.origin), 1e-3f);
    // The second argument limits the ray's length; cut 0.01 short of the nearest hit, it must find
    // nothing.
    EXPECT_FALSE(Physics::Raycast(ray, hit->distance - 0.01f)) << "nothing nearer than the hit";
}

// The press picks the collider. The release then calls its up hook wherever the pointer is, and
// its button hook only when the pointer is over that same collider.
TEST_F(InputSystemTest, PressAndReleaseCallTheHooksOfThePressedCollider) {
    struct Case {
        const char* name;
        std::vector<std::pair<Kind, Vec2>> events;
        std::vector<std::string> expected;
    };
    const Vec2 onLeft = On(*left), onRight = On(*right), nowhere{270, 480};
    const std::vector<Case> cases = {
        {"tap",
         {{Kind::Down, onLeft}, {Kind::Up, onLeft}},
         {"Left down", "Left up", "Left button"}},
        {"released elsewhere still ends the press",
         {{Kind::Down, onLeft}, {Kind::Move, nowhere}, {Kind::Up, nowhere}},
         {"Left down", "Left up"}},
        {"released over another collider",
         {{Kind::Down, onLeft}, {Kind::Up, onRight}},
         {"Left down", "Left up"}},
        {"a press that began on nothing taps nothing",
         {{Kind::Down, nowhere}, {Kind::Up, onLeft}},
         {}},
        {"a cancelled touch", {{Kind::Down, onLeft}, {Kind::Cancel, onLeft}}, {"Left down"}},
    };
    // The cases share one scene and one list, so the list is cleared each time and every case has
    // to end its press with a release or a cancel.
    for (const Case& c : cases) {
        log.clear();
        Frame(c.events);
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

TEST_F(InputSystemTest, APressHeldOverFramesEndsOnTheFrameOfTheRelease) {
    Frame({{Kind::Down, On(*right)}});
    EXPECT_EQ(log, (std::vector<std::string>{"Right down"}));
    // Neither a move away nor a frame without events ends the press or logs anything.
    Frame({{Kind::Move, {10, 10}}});
    Frame({});
    EXPECT_EQ(log.size(), 1u);
    Frame({{Kind::Up, {10, 10}}});
    EXPECT_EQ(log, (std::vector<std::string>{"Right down", "Right up"}));
}

TEST_F(InputSystemTest, TheUiTakesAPressBeforeTheColliders) {
    std::vector<Kind> seen;
    input->SetUiHook([&](const PointerEvent& event) {
        seen.push_back(event.kind);
        // True means the UI takes the event. The boxes project to about half the height, 480, so
        // only the points at 950 are taken.
        return event.position.y > 900;  // a button bar along the top of the screen
    });
    Frame({{Kind::Down, {270, 950}}, {Kind::Up, On(*left)}});
    EXPECT_TRUE(log.empty()) << "a press the UI took never reaches a collider";
    // A press on a block released over the UI still ends the block's press, but is no button.
    Frame({{Kind::Down, On(*left)}, {Kind::Up, {270, 950}}});
    // The list was not cleared: the first frame left it empty, so both entries come from the
    // second.
    EXPECT_EQ(log, (std::vector<std::string>{"Left down", "Left up"}));
    EXPECT_EQ(seen.size(), 4u) << "the UI sees every event";
}

TEST_F(InputSystemTest, AColliderGoneBeforeTheReleaseIsNotCalled) {
    Frame({{Kind::Down, On(*left)}});
    // Switching the object off between press and release drops the up hook too, not just the
    // button.
    left->gameObject.SetActive(false);
    Frame({{Kind::Up, On(*left)}});
    EXPECT_EQ(log, (std::vector<std::string>{"Left down"}));
    Frame({{Kind::Down, On(*right)}});
    DestroyImmediate(right->gameObject);
    // A fixed point, because the right collider is destroyed and can no longer be asked for its
    // place.
    Frame({{Kind::Up, {0, 0}}});
    EXPECT_EQ(log, (std::vector<std::string>{"Left down", "Right down"}));
    EXPECT_EQ(InputSystem::ColliderAt(On(*left)), nullptr) << "inactive colliders are not hit";
}

// Both events arrive in one frame, so neither the press nor its release may reach the box.
TEST_F(InputSystemTest, ADisabledSystemLetsNoPressBegin) {
    input->enabled = false;
    Frame({{Kind::Down, On(*left)}, {Kind::Up, On(*left)}});
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace zorvik

namespace zorvik {
namespace {

TEST_F(InputSystemTest, FramesWithoutANewInputFrameDoNotRepeatEvents) {
    // A tool stepping the scene without the platform: the press is seen once, and a release
    // added later in the same input frame is still seen.
    Input::BeginFrame();
    // Events are added directly because Frame would open a new input frame each time. Here one
    // input frame spans four steps, and the second step of each pair must add nothing to the log.
    Input::PointerDown(0, On(*left));
    scene.Step(1.0f / 60);
    scene.Step(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"Left down"}));
    Input::PointerUp(0, On(*left));
    scene.Step(1.0f / 60);
    scene.Step(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"Left down", "Left up", "Left button"}));
}

}  // namespace
}  // namespace zorvik
