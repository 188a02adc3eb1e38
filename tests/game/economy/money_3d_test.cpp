// A 3D coin's flight, checked on both sides of its moments by stepping the scene.

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/tween/tween.h"
#include "game/economy/money_3d.h"

namespace zorvik {
namespace {

// Flies a single coin on a stepped scene and reads its transform, active flag and callback count
// between steps. SetUp builds the coin at scale 2 and starts the scene; each test then launches a
// flight with StartAnimation and advances time to just before or just after a moment of it. The
// coin must not turn before that call.
class Money3DTest : public testing::Test {
protected:
    void SetUp() override {
        Random::Seed(7);
        GameObject& object = scene.CreateGameObject("Coin");
        object.transform.SetLocalScale({2, 2, 2});
        // Turned a quarter about z: its own up points along -x.
        object.transform.SetLocalEulerAngles({0, 0, 90});
        coin = &object.AddComponent<Money3D>();
        // At 90 degrees a second, the one-second advance in the spin test makes a quarter turn.
        coin->rotateSpeed = 90;
        scene.Start();
    }

    Scene scene;
    Money3D* coin = nullptr;
};

TEST_F(Money3DTest, RisesAlongItsOwnUpGrowingThenLandsShrunkAndCallsBack) {
    int arrived = 0;
    const Vec3 start{1, 0, 0};
    const Vec3 end{0, 5, 0};
    // Index 2: waits 0.02 s, rises for 0.5 s while growing for 0.6 s, waits 0.1 s, lands in 1 s.
    coin->StartAnimation(start, end, 2, 4.0f, 0.5f, 0.6f, 1.0f, [&] { ++arrived; });
    EXPECT_EQ(coin->transform.LocalScale(), Vec3(0, 0, 0));
    EXPECT_EQ(coin->transform.LocalPosition(), start);
    EXPECT_TRUE(coin->IsActive());

    scene.Advance(0.52f + 0.01f);
    const Vec3 risen = coin->transform.LocalPosition();
    EXPECT_NEAR(risen.y, 0, 1e-3f);
    EXPECT_NEAR(risen.z, 0, 1e-3f);
    EXPECT_LE(risen.x, start.x - 0.4f + 1e-3f) << "at least a tenth of the range along -x";
    EXPECT_GE(risen.x, start.x - 4.0f - 1e-3f) << "at most the range";

    // The flight takes 0.02 + 0.6 + 0.1 + 1 = 1.72 s, since the growth outlasts the rise. This
    // step stops at 1.70 s and the next at 1.74 s.
    scene.Advance(1.72f - 0.53f - 0.02f);  // just before the landing ends
    EXPECT_EQ(arrived, 0);
    scene.Advance(0.04f);
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(Approximately(coin->transform.LocalPosition(), end));
    // A fifth of the scale of 2 given in SetUp, not of 1.
    EXPECT_TRUE(Approximately(coin->transform.LocalScale(), Vec3(0.4f, 0.4f, 0.4f)));
    EXPECT_TRUE(coin->IsActive()) << "the coin does not clear its own flag";
}

TEST_F(Money3DTest, SpinsAboutItsRightAxisOnlyOnceAFlightStartedAndOnlyInGameTime) {
    const Quat before = coin->transform.LocalRotation();
    scene.Advance(0.5f);
    EXPECT_TRUE(Approximately(coin->transform.LocalRotation(), before));

    coin->StartAnimation({0, 0, 0}, {0, 0, 0}, 0, 1, 0.1f, 0.1f, 0.1f, {});
    // The flight itself is over after 0.3 s, so a full 90 degrees shows that the spin goes on
    // after the landing.
    scene.Advance(1.0f);
    EXPECT_NEAR(Angle(before, coin->transform.LocalRotation()), 90.0f, 0.5f);
    const Vec3 right = coin->transform.Right();
    EXPECT_TRUE(Approximately(right, before * Vec3(1, 0, 0))) << "the spin keeps the right axis";

    Time::SetTimeScale(0);
    const Quat paused = coin->transform.LocalRotation();
    scene.Advance(0.5f);
    EXPECT_TRUE(Approximately(coin->transform.LocalRotation(), paused));
    // The time scale is global, so it must be back at 1 for the tests that follow.
    Time::SetTimeScale(1);
}

TEST_F(Money3DTest, EmptyCallbackIsFine) {
    coin->StartAnimation({0, 0, 0}, {1, 1, 1}, 0, 1, 0.1f, 0.1f, 0.1f, nullptr);
    scene.Advance(0.5f);
    EXPECT_TRUE(Approximately(coin->transform.LocalPosition(), {1, 1, 1}));
}

}  // namespace
}  // namespace zorvik
