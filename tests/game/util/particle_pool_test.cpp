// Particle bursts from a pool: an idle system stays on an active object and only stops, and a
// burst goes back after four real seconds even while the game is paused.

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "game/util/particle_pool.h"

namespace zorvik {
namespace {

// Checks pooled particle systems from creation to their return. The fixture builds a pool whose
// template makes a system with one burst of five particles, with play on awake chosen by each
// test. Taking a system starts it and returning it stops it, while its object stays active
// throughout. PlayParticle takes a system, places it and lets it go back by itself, which the
// tests follow on real time.
class ParticlePoolTest : public testing::Test {
protected:
    ParticlePool& MakePool(int size, bool playOnAwake) {
        GameObject& holder = scene.CreateGameObject("Bursts");
        ParticlePool& made = holder.AddComponent<ParticlePool>();
        made.poolSize = size;
        made.poolParent = &holder.transform;
        made.poolObject =
            Template<ParticleSystem>([playOnAwake](Scene& s, Transform* parent) -> ParticleSystem& {
                ParticleSystem& system =
                    s.CreateGameObject("Pop", parent).AddComponent<ParticleSystem>();
                // Set inside the template so that copies built later on demand behave like those
                // made at the start.
                system.settings.playOnAwake = playOnAwake;
                system.settings.bursts = {{0, 5}};
                return system;
            });
        scene.Start();
        return made;
    }
    // Resetting here instead of in the test body also covers a test that an ASSERT ends early; the
    // time scale is global.
    void TearDown() override { Time::SetTimeScale(1); }

    Scene scene;
};

TEST_F(ParticlePoolTest, IdleSystemsAreStoppedButStayActive) {
    // Play on awake is the harder case: the systems would start by themselves, so the pool has to
    // stop them to make them idle.
    ParticlePool& pool = MakePool(2, true);
    ASSERT_EQ(pool.IdleCount(), 2);
    for (Transform* child : pool.transform.Children()) {
        EXPECT_TRUE(child->gameObject.IsActiveSelf());
        EXPECT_FALSE(child->gameObject.GetComponent<ParticleSystem>()->IsPlaying());
    }
    ParticleSystem* taken = pool.GetObjectFromPool();
    EXPECT_TRUE(taken->IsPlaying());
    pool.SendToPool(*taken);
    EXPECT_FALSE(taken->IsPlaying());
    EXPECT_TRUE(taken->gameObject.IsActiveSelf());
}

TEST_F(ParticlePoolTest, BurstPlaysWhereAskedAndIsBackFourRealSecondsLaterWhilePaused) {
    ParticlePool& pool = MakePool(1, false);
    Time::SetTimeScale(0);
    pool.PlayParticle({1, 2, 3});
    ASSERT_EQ(pool.IdleCount(), 0);
    // The pool holds a single system and PlayParticle returns none, so the test reaches it as the
    // first child.
    ParticleSystem* burst = pool.transform.GetChild(0)->gameObject.GetComponent<ParticleSystem>();
    EXPECT_TRUE(burst->IsPlaying());
    EXPECT_TRUE(Approximately(burst->transform.Position(), {1, 2, 3}));
    // 3.99 and 0.02 seconds add up to 4.01, one step on each side of the four-second limit, with
    // scaled time standing still.
    scene.Advance(3.99f);
    EXPECT_EQ(pool.IdleCount(), 0);
    scene.Advance(0.02f);
    EXPECT_EQ(pool.IdleCount(), 1);
    EXPECT_FALSE(burst->IsPlaying());
}

TEST_F(ParticlePoolTest, BurstFromAnEmptyPoolPlaysEvenWhenItsTemplateWaits) {
    // Nothing is idle and the new system does not start by itself, so PlayParticle itself has to
    // start it.
    ParticlePool& pool = MakePool(0, false);
    pool.PlayParticle({0, 0, 0});
    ParticleSystem* burst = pool.transform.GetChild(0)->gameObject.GetComponent<ParticleSystem>();
    EXPECT_TRUE(burst->IsPlaying());
    // The burst is set for time 0, so one frame is enough to bring out its five particles.
    scene.Step(1.0f / 60);
    EXPECT_EQ(burst->Particles().size(), 5u);
}

}  // namespace
}  // namespace zorvik
