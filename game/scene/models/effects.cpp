/*
 * Each builder makes one child object under the given parent, fills in the settings of a new
 * particle system and returns that component. The two share no state and make no call that starts
 * the system.
 */
#include "game/scene/models/effects.h"

namespace zorvik {

ParticleSystem& Effects::BuildPopBurst(Scene& scene, Transform* parent) {
    GameObject& object = scene.CreateGameObject("Pop Burst", parent);
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    ParticleSystem::Settings& s = system.settings;
    s.duration = 0.3f;
    s.startLifetime = {0.35f, 0.6f};
    s.startSpeed = {2.0f, 4.2f};
    s.startSize = {0.1f, 0.22f};
    s.startColorA = Rgba::Hex(0xffffff);
    s.startColorB = Rgba::Hex(0xfff1a8);
    s.endColor = Rgba::Hex(0xffffff, 0.0f);
    s.endSizeFactor = 0.3f;
    s.gravity = 5.0f;
    s.drag = 2.0f;
    s.bursts = {{0.0f, 18}};
    s.shape = ParticleShape::Sphere;
    s.shapeRadius = 0.25f;
    // One burst emits 18 particles, so the cap leaves room for two overlapping bursts, 36 in all.
    s.maxParticles = 40;
    s.look = ParticleLook::Disc;
    return system;
}

ParticleSystem& Effects::BuildConfetti(Scene& scene, Transform* parent) {
    GameObject& object = scene.CreateGameObject("Confetti", parent);
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    ParticleSystem::Settings& s = system.settings;
    s.duration = 1.6f;
    s.startLifetime = {2.2f, 3.2f};
    s.startSpeed = {5.0f, 9.0f};
    s.startSize = {0.22f, 0.36f};
    s.startRotation = {0, 360};
    s.angularVelocity = {-360, 360};
    s.startColorA = Rgba::Hex(0xff69b4);
    s.startColorB = Rgba::Hex(0x5dade2);
    s.endColor = Rgba::Hex(0xf7dc6f, 0.0f);
    s.gravity = 6.0f;
    s.drag = 1.2f;
    s.rateOverTime = 90;
    s.bursts = {{0.0f, 60}};
    s.shape = ParticleShape::Cone;
    s.coneAngle = 35;
    s.shapeRadius = 1.5f;
    // The opening burst gives 60 and the steady rate adds 90 x 1.6 = 144, so a full run emits
    // about 204 and stays under this cap.
    s.maxParticles = 300;
    s.look = ParticleLook::Card;
    return system;
}

}  // namespace zorvik
