/*
 * Plays one particle effect on simulated time and counts its live particles after each advance.
 * The fixture builds a started scene whose effect has two bursts, 4 particles at 0 s and 8 at 0.5
 * s, and the tests replay it with other delays, quality scales and lifetimes. The quality scale is
 * shared static state, so it is set before each test and put back afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/particle_system.h"

namespace zorvik {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Random::Seed(7);
        ParticleSystem::SetQualityScale(1.0f);
        GameObject& object = scene.CreateGameObject("Effect");
        object.transform.SetPosition({5, 0, 0});
        system = &object.AddComponent<ParticleSystem>();
        system->settings.startLifetime = {10, 10};
        system->settings.startSpeed = {0, 0};
        system->settings.bursts = {{0.5f, 8}, {0.0f, 4}};  // out of order on purpose
        system->settings.duration = 1.0f;
        system->settings.maxParticles = 100;
        scene.Start();
    }
    void TearDown() override { ParticleSystem::SetQualityScale(1.0f); }

    Scene scene;
    ParticleSystem* system = nullptr;
};

TEST_F(ParticleSystemTest, BurstsComeAtTheirTimesAfterTheDelay) {
    system->Play(0.25f);
    scene.Advance(0.24f);
    EXPECT_EQ(system->Particles().size(), 0u) << "still waiting out the delay";
    scene.Advance(0.02f);
    EXPECT_EQ(system->Particles().size(), 4u);
    // Effect time is scene time less the delay: 0.73 - 0.25 = 0.48 is just short of the 0.5 s
    // burst, and the next advance reaches 0.52.
    scene.Advance(0.47f);  // 0.73 s: the second burst is due at 0.75
    EXPECT_EQ(system->Particles().size(), 4u);
    scene.Advance(0.04f);
    EXPECT_EQ(system->Particles().size(), 12u);
    for (const auto& p : system->Particles())
        EXPECT_LT(glm::length(p.position - Vec3{5, 0, 0}), 0.2f);
}

TEST_F(ParticleSystemTest, QualityScalesTheCountsAndParticlesDieOfAge) {
    struct Case {
        float scale;
        std::size_t expected;
    };
    for (const Case c : {Case{1.0f, 12}, Case{0.5f, 6}, Case{0.25f, 3}}) {
        ParticleSystem::SetQualityScale(c.scale);
        // Particles live 10 s here, so without Clear those of the previous scale would be counted
        // again.
        system->Clear();
        system->Play();
        scene.Advance(0.6f);
        EXPECT_EQ(system->Particles().size(), c.expected) << "scale " << c.scale;
    }
    system->settings.startLifetime = {0.3f, 0.3f};
    system->Clear();
    system->Play();
    // At 0.2 s the first burst is younger than its 0.3 s life; by 1.2 s the second, born at 0.5,
    // is gone too.
    scene.Advance(0.2f);
    EXPECT_FALSE(system->Particles().empty());
    scene.Advance(1.0f);
    EXPECT_TRUE(system->Particles().empty());
    EXPECT_FALSE(system->IsAliveEffect());
}

}  // namespace
}  // namespace zorvik
