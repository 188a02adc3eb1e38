/*
 * Runs a particle effect: Play resets the clock, and Update ages and moves the living particles
 * before it emits those due from bursts and the steady rate, so new ones are not aged in the frame
 * they appear in. Stop ends the emission, and unless it is told to clear, the living particles go
 * on to their end. One quality scale, shared by all systems, thins both the emission and the
 * particle limit.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace zorvik {

namespace {
float g_qualityScale = 1.0f;
float Between(const Vec2& range) {
    return Random::Range(range.x, range.y);
}
std::vector<ParticleSystem*>& EnabledList() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}
}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::Enabled() {
    return EnabledList();
}
void ParticleSystem::OnEnable() {
    EnabledList().push_back(this);
}

void ParticleSystem::SetQualityScale(float scale) {
    g_qualityScale = std::clamp(scale, 0.0f, 1.0f);
}
float ParticleSystem::QualityScale() {
    return g_qualityScale;
}

void ParticleSystem::Awake() {
    if (settings.playOnAwake) Play();
}

// Enabling again only puts the system back on the list; it takes a Play to start it.
void ParticleSystem::OnDisable() {
    std::erase(EnabledList(), this);
    _playing = false;
    _particles.clear();
}

// Restarts the clock and the bursts but leaves particles already alive.
void ParticleSystem::Play(float extraDelay) {
    _playing = true;
    _time = 0;
    _delay = settings.startDelay + extraDelay;
    _rateCarry = 0;
    _nextBurst = 0;
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    if (clear) _particles.clear();
}

void ParticleSystem::Update() {
    // An endless effect is decoration: it holds while the game rests.
    if (settings.looping && Time::IsResting()) return;
    const float dt = Time::DeltaTime();
    Simulate(dt);
    if (!_playing) return;
    _time += dt;
    const float t = _time - _delay;
    if (t < 0) return;
    // Bursts in time order; sorted again only when the designer's list was changed.
    if (_sortedBursts.size() != settings.bursts.size() ||
        !std::is_permutation(_sortedBursts.begin(), _sortedBursts.end(), settings.bursts.begin(),
                             [](const Burst& a, const Burst& b) {
                                 return a.time == b.time && a.count == b.count;
                             })) {
        _sortedBursts = settings.bursts;
        std::sort(_sortedBursts.begin(), _sortedBursts.end(),
                  [](const Burst& a, const Burst& b) { return a.time < b.time; });
    }
    while (_nextBurst < _sortedBursts.size() && _sortedBursts[_nextBurst].time <= t) {
        // Rounded up so that a small burst survives low quality: 3 at scale 0.25 gives 0.75, so 1.
        // At scale 0 nothing comes.
        Emit(int(std::ceil(float(_sortedBursts[_nextBurst].count) * g_qualityScale)));
        ++_nextBurst;
    }
    if (settings.rateOverTime > 0) {
        // The fraction is carried between frames: at full quality a rate of 10 with dt 0.016 adds
        // 0.16, so the seventh frame reaches 1.12, emits one and keeps 0.12.
        _rateCarry += settings.rateOverTime * g_qualityScale * dt;
        const int whole = int(_rateCarry);
        _rateCarry -= float(whole);
        Emit(whole);
    }
    if (t >= settings.duration) {
        if (settings.looping) {
            // Going back to _delay rather than 0 keeps the start delay from repeating in each
            // loop.
            _time = _delay;
            _nextBurst = 0;
        } else {
            _playing = false;
        }
    }
}

void ParticleSystem::Emit(int count) {
    // With a limit of 200, scale 0.5 and 90 alive, room is 10, so a burst of 30 emits 10. Room
    // turns negative if the scale drops under a full system, and then the loop does not run.
    const int room = int(float(settings.maxParticles) * std::max(g_qualityScale, 0.05f)) -
                     int(_particles.size());
    count = std::min(count, room);
    const Mat4& world = transform.LocalToWorldMatrix();
    for (int i = 0; i < count; ++i) {
        Vec3 offset{0, 0, 0};
        Vec3 direction{0, 1, 0};
        switch (settings.shape) {
            case ParticleShape::Point:
                // The small lift keeps a zero vector from being normalized.
                direction = glm::normalize(Random::InsideUnitSphere() + Vec3(0, 1e-3f, 0));
                break;
            case ParticleShape::Sphere: {
                direction = Random::InsideUnitSphere();
                if (glm::length(direction) < 1e-4f) direction = {0, 1, 0};
                direction = glm::normalize(direction);
                offset = direction * settings.shapeRadius * Random::Value();
                break;
            }
            case ParticleShape::Cone: {
                // One disc point sets both place and tilt, so particles leave straight up at the
                // centre and lean further towards the rim.
                const Vec2 disc = Random::InsideUnitCircle();
                const float spread = std::tan(glm::radians(settings.coneAngle));
                direction = glm::normalize(Vec3{disc.x * spread, 1.0f, disc.y * spread});
                offset = Vec3{disc.x, 0, disc.y} * settings.shapeRadius;
                break;
            }
            case ParticleShape::Box:
                offset = (Vec3{Random::Value(), Random::Value(), Random::Value()} - 0.5f) *
                         settings.boxSize;
                break;
        }
        Particle p;
        const Vec3 localVelocity = direction * Between(settings.startSpeed);
        // A w of 1 lets the object's position move the point; a w of 0 leaves only its rotation
        // and scale on the velocity. Otherwise both stay in the object's own space.
        if (settings.worldSpace) {
            p.position = Vec3(world * Vec4(offset, 1.0f));
            p.velocity = Vec3(world * Vec4(localVelocity, 0.0f));
        } else {
            p.position = offset;
            p.velocity = localVelocity;
        }
        p.startColor =
            Lerp(settings.startColorA, settings.startColorB, Random::Value() < 0.5f ? 0.0f : 1.0f);
        p.size = Between(settings.startSize);
        p.rotation = Between(settings.startRotation);
        p.angularVelocity = Between(settings.angularVelocity);
        p.age = 0;
        // The floor keeps ColorOf and SizeOf from dividing by zero.
        p.lifetime = std::max(0.01f, Between(settings.startLifetime));
        _particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Held at 0 so that strong drag stops a particle instead of reversing it: drag 4 over a dt of
    // 0.3 would give -0.2.
    const float keep = std::max(0.0f, 1.0f - settings.drag * dt);
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity.y -= settings.gravity * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

Rgba ParticleSystem::ColorOf(const Particle& p) const {
    return Lerp(p.startColor, settings.endColor, Clamp01(p.age / p.lifetime));
}

// A size of 2 with an end factor of 0.5 is 1.5 at half the lifetime.
float ParticleSystem::SizeOf(const Particle& p) const {
    return p.size * Lerp(1.0f, settings.endSizeFactor, Clamp01(p.age / p.lifetime));
}

}  // namespace zorvik
