/*
 * Awake fills a stack with switched-off copies, the getters pop from it or fall back to BuildCopy,
 * and SendToPool pushes copies back. Timed loans sit in the same PoolStack, and Update passes the
 * due ones to SendToPool, so both kinds of return share one path.
 */
#include "game/util/object_pool.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace zorvik {

void ObjectPool::Awake() {
    for (int i = 0; i < poolSize; ++i) {
        GameObject* copy = BuildCopy();
        if (!copy) break;
        copy->SetActive(false);
        _pool.Push(*copy);
    }
}

void ObjectPool::Update() {
    _pool.ReturnDue(Time::RealTime(), [this](GameObject& obj) { SendToPool(obj, true); });
}

GameObject* ObjectPool::BuildCopy() {
    if (!poolObject) {
        // The flag is never cleared, so a missing template is logged once per pool, however often
        // a copy is asked for.
        if (!_reportedMissingTemplate)
            Log::Error("ObjectPool '", gameObject.name, "' has no template");
        _reportedMissingTemplate = true;
        return nullptr;
    }
    GameObject& copy = poolObject.Instantiate(gameObject.scene, poolParent.Get());
    if (!_scaleKnown) {
        scale = copy.transform.LocalScale();
        _scaleKnown = true;
    }
    return &copy;
}

GameObject* ObjectPool::GetObjectFromPool() {
    GameObject* obj = _pool.Pop();
    if (!obj) return BuildCopy();
    obj->transform.SetLocalScale(scale);
    obj->SetActive(true);
    return obj;
}

GameObject* ObjectPool::GetObjectFromPool(Transform& parent) {
    GameObject* obj = GetObjectFromPool();
    if (!obj) return nullptr;
    // A copy fresh from BuildCopy has not had its scale set yet, so it is set here, before the
    // reparenting.
    obj->transform.SetLocalScale(scale);
    obj->transform.SetParent(&parent, true);
    return obj;
}

GameObject* ObjectPool::GetObjectFromPool(float resendTime) {
    GameObject* obj = GetObjectFromPool();
    if (obj) _pool.ScheduleReturn(*obj, Time::RealTime() + double(resendTime));
    return obj;
}

void ObjectPool::SendToPool(GameObject& obj, bool resetTransform) {
    (void)resetTransform;
    // Push also cancels a pending timed return, and refuses a copy that is already idle.
    if (!_pool.Push(obj)) return;
    obj.SetActive(false);
    obj.transform.SetParent(poolParent.Get(), true);
}

}  // namespace zorvik
