// The transform shortcuts: moves in world and local space, jumps, rotations, scales and shakes.

#include "tween_fixture.h"

namespace zorvik {
namespace {

using TransformTweensTest = TweenTest;

// The same numbers mean different places. The world move ends at (1, 2, 3) whatever the parent,
// which puts the child at -99 in local x, while the local move ends at 100 + 1 = 101 in world x.
TEST_F(TransformTweensTest, WorldAndLocalMovesUnderAMovedParent) {
    GameObject& parent = scene.CreateGameObject("ship");
    parent.transform.SetPosition({100, 0, 0});
    GameObject& world = scene.CreateGameObject("world", &parent.transform);
    GameObject& local = scene.CreateGameObject("local", &parent.transform);
    tween::Move(world.transform, {1, 2, 3}, 0.2f);
    tween::LocalMove(local.transform, {1, 2, 3}, 0.2f);
    Run(0.21f);
    EXPECT_TRUE(Approximately(world.transform.Position(), {1, 2, 3}));
    EXPECT_TRUE(Approximately(local.transform.Position(), {101, 2, 3}));
}

// Two tweens drive one transform at the same time. Each may write only its own axis: if they wrote
// whole vectors, the later one would undo the other's progress in every frame. z belongs to
// neither and stays 1.
TEST_F(TransformTweensTest, SingleAxisMovesLeaveTheOtherAxesToOthers) {
    block.transform.SetLocalPosition({1, 1, 1});
    tween::LocalMoveY(block.transform, 100.0f, 0.5f).SetEase(Ease::Linear);
    tween::LocalMoveX(block.transform, 0.0f, 0.5f).SetEase(Ease::Linear);
    Run(0.25f);
    EXPECT_TRUE(Approximately(block.transform.LocalPosition(), {0.5f, 50.5f, 1}));
    Run(0.26f);
    EXPECT_TRUE(Approximately(block.transform.LocalPosition(), {0, 100, 1}));
}

// The height of the hop is added on top of the straight line from start to end. At half time the
// line is at (2, 1, 1) and the hop at its full 5, which gives y = 6.
TEST_F(TransformTweensTest, JumpRisesByItsPowerOverEachHopAndLandsOnTheEnd) {
    block.transform.SetPosition({0, 1, 0});
    tween::Jump(block.transform, {4, 1, 2}, 5.0f, 1, 0.5f).SetEase(Ease::Linear);
    Run(0.25f);
    EXPECT_TRUE(Approximately(Position(), {2, 6, 1})) << Position();
    Run(0.26f);
    EXPECT_TRUE(Approximately(Position(), {4, 1, 2})) << Position();

    // Two hops: down on the line halfway, up again at a quarter and three quarters.
    block.transform.SetPosition({0, 0, 0});
    // Two hops share the second, 0.5 s each, so the tops come at 0.25 and 0.75 s and the block
    // touches the line between them at 0.5 s.
    tween::Jump(block.transform, {8, 0, 0}, 2.0f, 2, 1.0f).SetEase(Ease::Linear);
    Run(0.25f);
    EXPECT_TRUE(Approximately(Position(), {2, 2, 0})) << Position();
    Run(0.25f);
    EXPECT_TRUE(Approximately(Position(), {4, 0, 0})) << Position();
    Run(0.25f);
    EXPECT_TRUE(Approximately(Position(), {6, 2, 0})) << Position();
}

// The ease shapes only the way along the line, while the hop follows plain time. OutBack is
// already past the end at half time, so a hop driven by the eased value would be off its top here.
TEST_F(TransformTweensTest, JumpHopsStaySymmetricWhateverTheEase) {
    tween::Jump(block.transform, {10, 0, 0}, 3.0f, 1, 1.0f).SetEase(Ease::OutBack);
    Run(0.5f);
    EXPECT_NEAR(Position().y, 3.0f, 1e-3f) << "the top of the hop is at half time";
    EXPECT_NEAR(Position().x, 10.0f * ease::OutBack(0.5f), 1e-3f);
}

TEST_F(TransformTweensTest, RotateTakesTheShortWayOrCountsTurnsBeyond360) {
    GameObject& needle = scene.CreateGameObject("needle");
    needle.transform.SetLocalEulerAngles({0, 0, -60});
    tween::LocalRotate(needle.transform, Vec3{0, 0, 60}, 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_TRUE(Approximately(needle.transform.LocalRotation(), Euler(0, 0, 0)))
        << "120 degrees the short way passes through 0";
    Run(0.51f);
    EXPECT_TRUE(Approximately(needle.transform.LocalRotation(), Euler(0, 0, 60)));

    GameObject& wheel = scene.CreateGameObject("wheel");
    // Two full turns end in the orientation they began with, so blending between the two rotations
    // would not move at all. Beyond360 has to count the angle itself: 720 × 0.125 = 90 degrees,
    // and 450 after 0.625 s.
    tween::Rotate(wheel.transform, Vec3{0, 0, 720}, 1.0f, RotateMode::Beyond360)
        .SetEase(Ease::Linear);
    Run(0.125f);
    EXPECT_TRUE(Approximately(wheel.transform.Rotation(), Euler(0, 0, 90)));
    Run(0.5f);
    EXPECT_TRUE(Approximately(wheel.transform.Rotation(), Euler(0, 0, 450)));

    GameObject& model = scene.CreateGameObject("model");
    // The overload that takes a finished rotation instead of Euler angles.
    const Quat rest = LookRotation({1, 0, 0});
    tween::Rotate(model.transform, rest, 0.3f);
    Run(0.31f);
    EXPECT_TRUE(Approximately(model.transform.Rotation(), rest));
}

TEST_F(TransformTweensTest, ScaleUniformAndPerAxis) {
    tween::Scale(block.transform, 0.0f, 0.3f).SetEase(Ease::InBack);
    Run(0.15f);
    // InBack dips below zero early on, to about -0.088 at half time, so the scale is near 1.088
    // although it is on its way to 0.
    EXPECT_NEAR(block.transform.LocalScale().x, 1.0f - ease::InBack(0.5f), 1e-3f)
        << "InBack grows a little before it shrinks";
    Run(0.16f);
    EXPECT_EQ(block.transform.LocalScale(), Vec3(0));

    // Starts from the zero scale the last tween left behind, so the growth cannot be worked out as
    // a factor of the current scale.
    tween::Scale(block.transform, Vec3{50, 50, 50}, 0.2f);
    Run(0.21f);
    EXPECT_EQ(block.transform.LocalScale(), Vec3(50));
}

TEST_F(TransformTweensTest, RelativeAndFromMoves) {
    block.transform.SetPosition({1, 0, 0});
    // The given vector is an offset here: (1, 0, 0) plus (0, 0, 2) ends at (1, 0, 2).
    tween::Move(block.transform, {0, 0, 2}, 0.1f).SetRelative();
    Run(0.11f);
    EXPECT_TRUE(Approximately(Position(), {1, 0, 2}));

    // From: jumps to the given point when it starts, and runs back to where it was.
    tween::Move(block.transform, {9, 9, 9}, 1.0f).From().SetEase(Ease::Linear);
    // A step this short starts the tween with next to no progress: 0.0001 of a way of at most 9
    // units is far inside the tolerance.
    scene.Step(0.0001f);
    EXPECT_TRUE(Approximately(Position(), {9, 9, 9}, 1e-2f));
    Run(0.5f);
    // Halfway between (9, 9, 9) and (1, 0, 2), where the block stood before the jump.
    EXPECT_TRUE(Approximately(Position(), {5, 4.5f, 5.5f}, 1e-2f));
    Run(0.51f);
    EXPECT_TRUE(Approximately(Position(), {1, 0, 2}));
}

// The points a shake passes through, sampled every frame.
std::vector<Vec3> ShakeSamples(std::uint64_t seed, Vec3* end = nullptr) {
    // Seeds before the shake is made, so that each random number it draws follows from the seed.
    // The scene is a new one for every call, which keeps one sampling from affecting the next.
    Random::Seed(seed);
    Scene scene;
    GameObject& body = scene.CreateGameObject("body");
    body.transform.SetLocalPosition({1, 2, 3});
    tween::ShakePosition(body.transform, 0.5f, 0.4f, 10, 90.0f, true);
    std::vector<Vec3> samples;
    // 32 frames at 60 per second are about 0.53 s, so the last samples lie after the end of the
    // 0.5 s shake and show where it comes to rest.
    for (int i = 0; i < 32; ++i) {
        scene.Step(1.0f / 60.0f);
        samples.push_back(body.transform.LocalPosition());
    }
    if (end) *end = body.transform.LocalPosition();
    return samples;
}

TEST_F(TransformTweensTest, ShakeStaysWithinItsStrengthRepeatsWithASeedAndEndsAtTheStart) {
    Vec3 end;
    const std::vector<Vec3> first = ShakeSamples(42, &end);
    EXPECT_TRUE(Approximately(end, {1, 2, 3})) << end;
    float largest = 0;
    // Offsets are measured from the starting position and not from the origin, since a shake
    // swings around the place where the body stood.
    for (const Vec3& p : first) largest = std::max(largest, glm::length(p - Vec3{1, 2, 3}));
    // A shake that did nothing would pass the upper limit and the check of the end, so a lower
    // limit is needed as well.
    EXPECT_GT(largest, 0.1f) << "it does shake";
    EXPECT_LE(largest, 0.4f + 1e-4f);
    // Compared exactly, sample by sample: the same seed has to give the very same path, and
    // another seed a different one.
    EXPECT_EQ(ShakeSamples(42), first);
    EXPECT_NE(ShakeSamples(43), first);
}

TEST_F(TransformTweensTest, FadingShakeSwingsLessTowardsTheEnd) {
    block.transform.SetLocalPosition({0, 0, 0});
    tween::ShakePosition(block.transform, 1.0f, 1.0f, 20, 0.0f, true);
    float early = 0;
    float late = 0;
    // Covers the whole second and keeps the largest offset of the first and the last 20 frames.
    // Single samples would not do, because a swing passes close to zero however strong it is.
    for (int i = 0; i < 60; ++i) {
        scene.Step(1.0f / 60.0f);
        const float offset = glm::length(block.transform.LocalPosition());
        if (i < 20) early = std::max(early, offset);
        if (i >= 40) late = std::max(late, offset);
    }
    EXPECT_GT(early, 2.0f * late);
}

TEST_F(TransformTweensTest, RotationAndScaleShakesEndWhereTheyStarted) {
    GameObject& body = scene.CreateGameObject("body");
    body.transform.SetLocalEulerAngles({0, 30, 0});
    const Quat rest = body.transform.LocalRotation();
    // Guards against a rotation shake that never turns the body, which would also end at rest.
    // Once set it stays set, so a single frame beyond the limit is enough.
    bool turned = false;
    tween::ShakeRotation(body.transform, 0.15f, 10.0f, 10, 90.0f, true).OnUpdate([&] {
        turned = turned || Angle(body.transform.LocalRotation(), rest) > 1.0f;
    });
    tween::ShakeScale(block.transform, 0.3f, 0.05f, 30, 90.0f, true);
    // Goes past both ends, at 0.15 and 0.3 s, before the rest poses are compared.
    Run(0.31f);
    EXPECT_TRUE(turned);
    EXPECT_TRUE(Approximately(body.transform.LocalRotation(), rest));
    EXPECT_TRUE(Approximately(block.transform.LocalScale(), Vec3(1)));
}

}  // namespace
}  // namespace zorvik
