#pragma once
// A CPU particle system: bursts and a steady rate of billboard particles with simple physics. The
// renderer draws whatever is alive; headless, the simulation still runs so that timings hold.

#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace zorvik {

enum class ParticleShape { Point, Sphere, Cone, Box };

// How the renderer draws each particle: a soft round glow, a crisp disc, a flat spinning card
// (confetti) or a streak stretched along its velocity (sparks).
enum class ParticleLook { Glow, Disc, Card, Streak };

class ParticleSystem : public Component {
public:
    struct Burst {
        float time = 0;  // seconds after the start
        int count = 10;
    };
    struct Settings {
        float duration = 1.0f;
        bool looping = false;
        bool playOnAwake = false;
        float startDelay = 0;
        Vec2 startLifetime{0.5f, 1.0f};  // random between the two
        Vec2 startSpeed{1.0f, 3.0f};
        Vec2 startSize{0.05f, 0.15f};
        Vec2 startRotation{0, 360};  // degrees
        Vec2 angularVelocity{0, 0};  // degrees per second
        Rgba startColorA = Rgba::White();
        Rgba startColorB = Rgba::White();            // each particle picks between A and B
        Rgba endColor = Rgba::White().WithAlpha(0);  // fades towards this over its life
        float endSizeFactor = 1.0f;
        float gravity = 0;       // units per second squared, pulling -y
        float drag = 0;          // fraction of speed lost per second
        float rateOverTime = 0;  // particles per second while playing
        std::vector<Burst> bursts;
        ParticleShape shape = ParticleShape::Sphere;
        float shapeRadius = 0.1f;
        float coneAngle = 25.0f;  // degrees around the local +y axis
        Vec3 boxSize{1, 1, 1};
        int maxParticles = 200;
        bool worldSpace = true;  // particles stay where they were emitted
        ParticleLook look = ParticleLook::Glow;
        bool additive = false;  // adds light (sparkles) instead of covering
    };
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        Rgba startColor;
        float size;
        float rotation;
        float angularVelocity;
        float age;
        float lifetime;
    };

    Settings settings;

    // Starts emitting after the start delay plus `extraDelay`; restarts a system that already
    // plays.
    void Play(float extraDelay = 0);
    // Stops emitting; live particles fade out unless `clear`.
    void Stop(bool clear = false);
    void Clear() { _particles.clear(); }
    bool IsPlaying() const { return _playing; }
    // Playing, or still showing particles.
    bool IsAliveEffect() const { return _playing || !_particles.empty(); }
    const std::vector<Particle>& Particles() const { return _particles; }
    // Colour and size of a particle now.
    Rgba ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    // Scales every system's particle counts (the graphics quality), 0..1.
    static void SetQualityScale(float scale);
    static float QualityScale();

    // Every system enabled on an active object.
    static const std::vector<ParticleSystem*>& Enabled();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void Emit(int count);
    void Simulate(float dt);

    std::vector<Particle> _particles;
    std::vector<Burst> _sortedBursts;
    bool _playing = false;
    float _time = 0;  // since Play, including the delay
    float _delay = 0;
    float _rateCarry = 0;
    std::size_t _nextBurst = 0;
};

}  // namespace zorvik
