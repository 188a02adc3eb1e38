#pragma once
// A pool of particle systems for short bursts. An idle system stays on an active object and is only
// stopped, so that taking it again is as cheap as playing it.

#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/math/math.h"
#include "engine/render/particle_system.h"
#include "game/util/pool_stack.h"

namespace zorvik {

class ParticlePool : public Component {
public:
    // Authored; both kinds behave the same.
    enum class PoolType { Dynamic = 0, Static = 1 };

    // How long a burst of PlayParticle runs before its system goes back, in real seconds.
    static constexpr float BurstLifetime = 4.0f;

    PoolType poolType = PoolType::Dynamic;
    int poolSize = 0;
    Template<ParticleSystem> poolObject;
    Ref<Transform> poolParent;
    Vec3 scale{1, 1, 1};

    // An idle system, played, or a new one as the template builds it. Null without a template.
    ParticleSystem* GetObjectFromPool();
    // Stops the system and keeps it; `resetTransform` changes nothing.
    void SendToPool(ParticleSystem& obj, bool resetTransform = false);
    // A burst at a world position, taken back by itself after BurstLifetime seconds of real time,
    // so a paused game does not hold effects forever.
    void PlayParticle(const Vec3& position);

    int IdleCount() const { return int(_pool.Count()); }
    bool IsIdle(const ParticleSystem& obj) const { return _pool.Contains(obj); }

protected:
    void Awake() override;
    void Update() override;

private:
    ParticleSystem* BuildCopy();

    detail::PoolStack<ParticleSystem> _pool;
    bool _scaleKnown = false;
    bool _reportedMissingTemplate = false;
};

}  // namespace zorvik
