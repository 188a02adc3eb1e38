// The decoration motion as a designer sees it: where the object is at known times in each mode,
// when each start moment lets it move, and how the channels combine curves with the start pose.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/core.h"
#include "engine/core/time.h"
#include "game/core/event_manager.h"
#include "game/util/auto_animation.h"

namespace zorvik {
namespace {

// Frames of an exact binary length, so normalised times land on their values without drift.
constexpr float kFrame = 0.125f;

// An object whose local y follows the normalised time one to one.
AutoAnimation& Bobber(Scene& scene, AutoAnimation::AnimationMode mode, float speed) {
    // The scene owns the object, so the returned reference is good only while that scene lives and
    // the object is not destroyed.
    GameObject& object = scene.CreateGameObject("Buoy");
    AutoAnimation& anim = object.AddComponent<AutoAnimation>();
    anim.animationMode = mode;
    anim.speed = speed;
    // With root motion off the curve value is the position itself, not an offset from the start
    // pose.
    anim.applyRootMotion = false;
    anim.position.animVector = AnimData::Y;
    // Runs from value 0 at time 0 to value 1 at time 1, so reading y is reading the normalised
    // time.
    anim.position.y = AnimationCurve::Linear(0, 0, 1, 1);
    return anim;
}

class AutoAnimationTest : public testing::Test {
protected:
    // The time scale is global and the delayed-start test halves it. Without the reset, later
    // tests would run in slow motion.
    void TearDown() override { Time::SetTimeScale(1); }

    AutoAnimation& Make(AutoAnimation::AnimationMode mode, float speed) {
        return Bobber(scene, mode, speed);
    }
    float Y(const AutoAnimation& anim) const { return anim.transform.LocalPosition().y; }
    // The y after each of `frames` frames.
    std::vector<float> Run(AutoAnimation& anim, int frames) {
        std::vector<float> ys;
        // The pose is applied before the time moves on, so the first sample after a start shows
        // time 0 and sample n shows n - 1 steps.
        for (int i = 0; i < frames; ++i) {
            scene.Step(kFrame);
            ys.push_back(Y(anim));
        }
        return ys;
    }

    Scene scene;
};

TEST_F(AutoAnimationTest, ModesAtKnownTimes) {
    using Mode = AutoAnimation::AnimationMode;
    struct Case {
        Mode mode;
        float speed;
        std::vector<float> ys;  // after frames 1, 2, ...
        bool enabledAtEnd;
    };
    const Case cases[] = {
        // One cycle: 0 .. 1 in eight frames, then it holds its last pose and stops.
        {Mode::Default, 1, {0, .125f, .25f, .375f, .5f, .625f, .75f, .875f, 1, 1, 1, 1}, false},
        {Mode::AdditiveLoop, 1, {0, .125f, .25f, .375f, .5f, .625f, .75f, .875f, 1, 1, 1}, false},
        // Past the end it wraps by the remainder.
        {Mode::Loop, 1, {0, .125f, .25f, .375f, .5f, .625f, .75f, .875f, 1, .125f, .25f}, true},
        // Speed 2: up in half a second, clamped at 1, down in the next half, clamped at 0, up.
        {Mode::PingPong, 2, {0, .25f, .5f, .75f, 1, 1, .75f, .5f, .25f, 0, 0, .25f, .5f}, true},
    };
    for (const Case& c : cases) {
        // A scene for each case, so that animations from earlier cases do not run along.
        Scene fresh;
        AutoAnimation& anim = Bobber(fresh, c.mode, c.speed);
        fresh.Start();
        std::vector<float> ys;
        for (std::size_t i = 0; i < c.ys.size(); ++i) {
            fresh.Step(kFrame);
            ys.push_back(anim.transform.LocalPosition().y);
        }
        EXPECT_EQ(ys, c.ys) << "mode " << int(c.mode);
        EXPECT_EQ(anim.isEnabled, c.enabledAtEnd) << "mode " << int(c.mode);
    }
}

// The direction is kept as the sign of the public speed field, so code that reads speed during a
// ping-pong sees it change while its size stays 2.
TEST_F(AutoAnimationTest, PingPongTurnsTheSpeedAtEachEnd) {
    AutoAnimation& anim = Make(AutoAnimation::AnimationMode::PingPong, 2);
    scene.Start();
    // Each frame adds 2 * 0.125 = 0.25, so five frames bring the time to 1.25 and the sixth clamps
    // it to 1 and turns round.
    Run(anim, 6);  // the sixth frame finds the time past 1
    EXPECT_FLOAT_EQ(anim.speed, -2);
    Run(anim, 5);  // and the eleventh below 0
    EXPECT_FLOAT_EQ(anim.speed, 2);
}

// Taken literally, a multiplier of 0 would freeze the motion at 0; the expected values are those
// of plain speed 1.
TEST_F(AutoAnimationTest, SpeedMultiplierOfZeroReadsAsOne) {
    AutoAnimation& anim = Make(AutoAnimation::AnimationMode::Loop, 1);
    anim.speedMultiplier = 0;
    scene.Start();
    EXPECT_EQ(Run(anim, 3), (std::vector<float>{0, .125f, .25f}));
}

TEST_F(AutoAnimationTest, GameStartedWaitsForEveryGameplayStart) {
    AutoAnimation& anim = Make(AutoAnimation::AnimationMode::Default, 1);
    anim.startTime = AutoAnimation::StartTime::OnGameStarted;
    anim.applyRootMotion = true;  // offsets from where each start finds it
    anim.transform.SetLocalPosition({0, 10, 0});
    scene.Start();
    // Frames that pass before the event must neither move the object nor count towards its time.
    Run(anim, 4);
    EXPECT_FALSE(anim.isEnabled);
    EXPECT_FLOAT_EQ(Y(anim), 10);
    EventManager::OnGameplayStarted();
    EXPECT_TRUE(anim.isEnabled);
    // Offsets are added to the start height of 10, and the three frames leave the time at 0.375.
    EXPECT_EQ(Run(anim, 3), (std::vector<float>{10, 10.125f, 10.25f}));
    // A second start measures its offsets from the pose it finds; the time runs on.
    EventManager::OnGameplayStarted();
    // The event itself does not move the object; it only takes 10.25 as the new base.
    EXPECT_FLOAT_EQ(Y(anim), 10.25f);
    // The time goes on from 0.375 and is not reset: 10.25 + 0.375 = 10.625, then 10.25 + 0.5 =
    // 10.75.
    EXPECT_EQ(Run(anim, 2), (std::vector<float>{10.625f, 10.75f}));
}

// The event is raised through static calls, so a subscription could outlive the component and its
// scene. There is nothing to expect here: the test passes if the last call returns cleanly.
TEST_F(AutoAnimationTest, DestroyedAnimationLetsGoOfGameplayStart) {
    AutoAnimation& anim = Make(AutoAnimation::AnimationMode::Default, 1);
    anim.startTime = AutoAnimation::StartTime::OnGameStarted;
    scene.Start();
    scene.Step(kFrame);
    // Destroyed at once, so that the component is already gone when the event fires.
    scene.DestroyImmediate(anim.gameObject);
    EventManager::OnGameplayStarted();  // must not reach the freed component (ASan)
}

TEST_F(AutoAnimationTest, DelayedStartShowsTheFirstPoseAndWaitsRealSeconds) {
    AutoAnimation& anim = Make(AutoAnimation::AnimationMode::Loop, 1);
    anim.startTime = AutoAnimation::StartTime::OnEnableDelayed;
    anim.startDelay = 0.5f;
    anim.startFirstFrame = true;
    // The curve starts at 3, so the first pose can be told from the untouched y of 0.
    anim.position.y = AnimationCurve::Linear(0, 3, 1, 4);
    scene.Start();
    EXPECT_FLOAT_EQ(Y(anim), 3);  // time 0 at once
    Time::SetTimeScale(0.5f);     // slow motion does not stretch the wait
    scene.Advance(0.49f, 0.01f);
    EXPECT_FALSE(anim.isEnabled);
    // Brings the total to 0.52 real seconds, just past the delay. At half speed that is only 0.26
    // scaled seconds, so a wait on scaled time would still be running.
    scene.Advance(0.03f, 0.01f);
    EXPECT_TRUE(anim.isEnabled);
}

TEST_F(AutoAnimationTest, EnableStartRestartsEachTimeTheObjectComesBack) {
    AutoAnimation& anim = Make(AutoAnimation::AnimationMode::Default, 1);
    anim.startTime = AutoAnimation::StartTime::OnEnable;
    scene.Start();
    Run(anim, 4);
    // Four frames show times 0, 0.125, 0.25 and 0.375.
    EXPECT_FLOAT_EQ(Y(anim), .375f);
    anim.gameObject.SetActive(false);
    anim.gameObject.SetActive(true);
    // Checked before any step: coming back puts the first pose on at once.
    EXPECT_FLOAT_EQ(Y(anim), 0);
    // The restart has not used up any time, so the first frame shows 0 again.
    EXPECT_EQ(Run(anim, 2), (std::vector<float>{0, .125f}));
}

TEST_F(AutoAnimationTest, RandomStartWaitsWithinItsRange) {
    AutoAnimation& anim = Make(AutoAnimation::AnimationMode::Loop, 1);
    anim.startTime = AutoAnimation::StartTime::OnEnable;
    anim.randomStart = true;
    // Equal ends leave the random draw a single outcome, 0.3 seconds, which makes the test
    // repeatable.
    anim.startRange = {0.3f, 0.3f};
    scene.Start();
    scene.Advance(0.29f, 0.01f);
    EXPECT_FALSE(anim.isEnabled);
    EXPECT_FLOAT_EQ(Y(anim), 0);
    scene.Advance(0.03f, 0.01f);
    EXPECT_TRUE(anim.isEnabled);
}

TEST_F(AutoAnimationTest, AllDrivesEveryAxisFromOneCurve) {
    GameObject& object = scene.CreateGameObject("Gull");
    AutoAnimation& anim = object.AddComponent<AutoAnimation>();
    anim.applyRootMotion = false;
    // Both bits are set and the two curves differ, so the result shows which one is used: 2 on x
    // means allAnim, 5 would mean the x curve.
    anim.position.animVector = AnimData::All | AnimData::X;
    anim.position.allAnim = AnimationCurve::Constant(2);
    anim.position.x = AnimationCurve::Constant(5);
    scene.Start();
    scene.Step(kFrame);
    EXPECT_EQ(object.transform.LocalPosition(), Vec3(2, 2, 2));
    EXPECT_FALSE(anim.position.enabledX);  // All wins over the axis bit
}

TEST_F(AutoAnimationTest, AbsoluteCurvesLeaveTheOtherAxesAlone) {
    GameObject& object = scene.CreateGameObject("Cloud");
    object.transform.SetLocalPosition({7, 8, 9});
    object.transform.SetLocalScale({2, 3, 4});
    AutoAnimation& anim = object.AddComponent<AutoAnimation>();
    anim.applyRootMotion = false;
    anim.position.animVector = AnimData::X;
    anim.position.x = AnimationCurve::Constant(-1);
    anim.scale.animVector = AnimData::Z;
    anim.scale.z = AnimationCurve::Constant(0.5f);
    scene.Start();
    scene.Step(kFrame);
    EXPECT_EQ(object.transform.LocalPosition(), Vec3(-1, 8, 9));
    // The curve replaces the z scale: 0.5, not 4 * 0.5 = 2.
    EXPECT_EQ(object.transform.LocalScale(), Vec3(2, 3, 0.5f));
}

// Relies on applyRootMotion being on by default. Scale is then start times curve, with 0 for an
// axis that has no curve: y gives 2 * 1.5 = 3, while x and z give 2 * 0 = 0. In absolute mode
// those axes would keep their values.
TEST_F(AutoAnimationTest, RootMotionScalesTheStartScaleAndZeroesUndrivenAxes) {
    GameObject& object = scene.CreateGameObject("Buoy");
    object.transform.SetLocalScale({2, 2, 2});
    AutoAnimation& anim = object.AddComponent<AutoAnimation>();
    anim.scale.animVector = AnimData::Y;
    anim.scale.y = AnimationCurve::Constant(1.5f);
    scene.Start();
    scene.Step(kFrame);
    EXPECT_EQ(object.transform.LocalScale(), Vec3(0, 3, 0));
}

TEST_F(AutoAnimationTest, RootMotionRotationTurnsOnTopOfTheStartRotation) {
    GameObject& parent = scene.CreateGameObject("Island");
    parent.transform.SetLocalEulerAngles({0, 45, 0});
    GameObject& lamp = scene.CreateGameObject("Lamp", &parent.transform);
    lamp.transform.SetLocalEulerAngles({0, 90, 0});
    AutoAnimation& local = lamp.AddComponent<AutoAnimation>();
    local.rotation.animVector = AnimData::Z;
    local.rotation.z = AnimationCurve::Constant(30);
    // On the world pose, the start is the world rotation.
    GameObject& beam = scene.CreateGameObject("Beam", &parent.transform);
    AutoAnimation& world = beam.AddComponent<AutoAnimation>();
    world.rotation.local = false;
    world.rotation.animVector = AnimData::X;
    world.rotation.x = AnimationCurve::Constant(10);
    scene.Start();
    scene.Step(kFrame);
    // The order of the product matters: the curve's turn goes on the left, so it is applied after
    // the start rotation, about the parent's axes. Swapping the factors gives another rotation.
    EXPECT_TRUE(Approximately(lamp.transform.LocalRotation(), Euler(0, 0, 30) * Euler(0, 90, 0)));
    // The beam has no local rotation, so its world start is the island's 45 degrees about y.
    EXPECT_TRUE(Approximately(beam.transform.Rotation(), Euler(10, 0, 0) * Euler(0, 45, 0)));
}

// The world start is (100, 0, 0) + (1, 2, 3) = (101, 2, 3), and the curve adds 5 to y. Undriven
// axes add 0 here and so stay put, unlike under scale, where the 0 multiplies.
TEST_F(AutoAnimationTest, RootMotionOnTheWorldPositionAddsToTheWorldStart) {
    GameObject& parent = scene.CreateGameObject("Sea");
    parent.transform.SetLocalPosition({100, 0, 0});
    GameObject& object = scene.CreateGameObject("Gull", &parent.transform);
    object.transform.SetLocalPosition({1, 2, 3});
    AutoAnimation& anim = object.AddComponent<AutoAnimation>();
    anim.position.local = false;
    anim.position.animVector = AnimData::Y;
    anim.position.y = AnimationCurve::Constant(5);
    scene.Start();
    scene.Step(kFrame);
    EXPECT_EQ(object.transform.Position(), Vec3(101, 7, 3));
}

TEST_F(AutoAnimationTest, PlayRestartsAFinishedCycleAtOnce) {
    AutoAnimation& anim = Make(AutoAnimation::AnimationMode::Default, 1);
    scene.Start();
    // Ten frames are enough to finish the cycle at this speed; twelve make sure it has stopped.
    Run(anim, 12);
    ASSERT_FALSE(anim.isEnabled);
    anim.Play();
    EXPECT_TRUE(anim.isEnabled);
    EXPECT_FLOAT_EQ(Y(anim), 0);
    // Play shows time 0 and then moves the time on by one frame within the call, so the next step
    // will show 0.125 and not repeat the first pose.
    EXPECT_FLOAT_EQ(anim.NormalizedTime(), kFrame);
}

// Outside its keys a curve holds the nearest end value instead of extrapolating: the line from 1
// to 3 still gives 3 at 1.2.
TEST(AnimationCurveTest, HoldsItsEndsAndPassesThroughItsKeys) {
    const AnimationCurve line = AnimationCurve::Linear(0, 1, 1, 3);
    EXPECT_FLOAT_EQ(line.Evaluate(-1), 1);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 2);
    EXPECT_FLOAT_EQ(line.Evaluate(1.2f), 3);
    // Amplitude 2 and one full wave over 0 to 1, so the peak is at a quarter and the trough at
    // three quarters.
    const AnimationCurve wave = AnimationCurve::Sine(2, 1);
    EXPECT_NEAR(wave.Evaluate(0.25f), 2, 1e-6);
    EXPECT_NEAR(wave.Evaluate(0.75f), -2, 1e-6);
    EXPECT_NEAR(wave.Evaluate(1.0f), 0, 1e-6);
    // Between keys the Hermite pieces follow the sine closely.
    EXPECT_NEAR(wave.Evaluate(0.125f), 2 * 0.7071f, 0.05f);
    // A curve without keys reads as 0.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0);
}

}  // namespace
}  // namespace zorvik
