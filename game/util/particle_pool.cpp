/*
 * Systems are lent from a stack that Awake fills with stopped copies, and SendToPool stops and
 * stacks them again. PlayParticle adds a timed loan, which Update ends through SendToPool. A
 * system taken straight from GetObjectFromPool has no due time, so its taker must hand it back.
 */
#include "game/util/particle_pool.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace zorvik {

void ParticlePool::Awake() {
    for (int i = 0; i < poolSize; ++i) {
        ParticleSystem* copy = BuildCopy();
        if (!copy) break;
        copy->Stop();
        _pool.Push(*copy);
    }
}

void ParticlePool::Update() {
    _pool.ReturnDue(Time::RealTime(), [this](ParticleSystem& obj) { SendToPool(obj, true); });
}

ParticleSystem* ParticlePool::BuildCopy() {
    if (!poolObject) {
        if (!_reportedMissingTemplate)
            Log::Error("ParticlePool '", gameObject.name, "' has no template");
        _reportedMissingTemplate = true;
        return nullptr;
    }
    ParticleSystem& copy = poolObject.Instantiate(gameObject.scene, poolParent.Get());
    // Only the first copy sets the scale; copies built later leave it alone, even from another
    // template.
    if (!_scaleKnown) {
        scale = copy.transform.LocalScale();
        _scaleKnown = true;
    }
    return &copy;
}

ParticleSystem* ParticlePool::GetObjectFromPool() {
    ParticleSystem* obj = _pool.Pop();
    if (!obj) return BuildCopy();
    obj->transform.SetLocalScale(scale);
    obj->Play();
    return obj;
}

void ParticlePool::SendToPool(ParticleSystem& obj, bool resetTransform) {
    (void)resetTransform;
    // A system that is already idle is left as it is, neither stopped nor reparented a second
    // time.
    if (!_pool.Push(obj)) return;
    obj.Stop();
    obj.transform.SetParent(poolParent.Get(), true);
}

void ParticlePool::PlayParticle(const Vec3& position) {
    ParticleSystem* obj = GetObjectFromPool();
    if (!obj) return;
    obj->transform.SetPosition(position);
    // A freshly built system only plays by itself when its template says so; a burst must show.
    if (!obj->IsPlaying()) obj->Play();
    // A burst started at real time 10.0 is due at 14.0, and goes back in the first Update from
    // then on.
    _pool.ScheduleReturn(*obj, Time::RealTime() + double(BurstLifetime));
}

}  // namespace zorvik
