/*
 * Hands out idle components from a PoolStack and builds a new copy from the template when none is
 * left. Awake fills the stack, SendToPool puts objects back, and Update does the same for those
 * whose timed return has come, so timed returns depend on this component being updated.
 */
#pragma once
// A pool of components of one type: taking one switches its scene object on, returning it switches
// the object off. Otherwise it behaves exactly as ObjectPool.

#include <type_traits>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/math/math.h"
#include "game/util/pool_stack.h"

namespace zorvik {

template <class T>
class GenericPool : public Component {
    static_assert(std::is_base_of_v<Component, T>, "GenericPool holds components");

public:
    // Authored; both kinds behave the same.
    enum class PoolType { Dynamic = 0, Static = 1 };

    PoolType poolType = PoolType::Dynamic;
    // Copies built in Awake, not a limit: the pool grows on demand.
    int poolSize = 0;
    Template<T> poolObject;
    Ref<Transform> poolParent;
    // Overwritten by the template's local scale when the first copy is built. A value set after
    // that is kept and applied to objects as they are taken again.
    Vec3 scale{1, 1, 1};

    T* GetObjectFromPool() {
        T* obj = _pool.Pop();
        // Null comes back only when there is no template.
        if (!obj) return BuildCopy();
        obj->transform.SetLocalScale(scale);
        obj->gameObject.SetActive(true);
        return obj;
    }

    T* GetObjectFromPool(Transform& parent) {
        T* obj = GetObjectFromPool();
        if (!obj) return nullptr;
        obj->transform.SetLocalScale(scale);
        obj->transform.SetParent(&parent, true);
        return obj;
    }

    T* GetObjectFromPool(float resendTime) {
        T* obj = GetObjectFromPool();
        // The due time is absolute, on the same real-time clock that Update passes to ReturnDue.
        if (obj) _pool.ScheduleReturn(*obj, Time::RealTime() + double(resendTime));
        return obj;
    }

    void SendToPool(T& obj, bool resetTransform = false) {
        (void)resetTransform;
        // An object that Push refuses is left as it is, neither switched off nor moved.
        if (!_pool.Push(obj)) return;
        obj.gameObject.SetActive(false);
        obj.transform.SetParent(poolParent.Get(), true);
    }

    int IdleCount() const { return int(_pool.Count()); }
    bool IsIdle(const T& obj) const { return _pool.Contains(obj); }

protected:
    void Awake() override {
        for (int i = 0; i < poolSize; ++i) {
            T* copy = BuildCopy();
            // Without a template each further attempt would fail too.
            if (!copy) break;
            // Switched off and pushed directly: the copy was already created under poolParent, so
            // SendToPool's reparenting is not needed.
            copy->gameObject.SetActive(false);
            _pool.Push(*copy);
        }
    }

    void Update() override {
        _pool.ReturnDue(Time::RealTime(), [this](T& obj) { SendToPool(obj, true); });
    }

private:
    T* BuildCopy() {
        if (!poolObject) {
            if (!_reportedMissingTemplate)
                Log::Error("GenericPool '", this->gameObject.name, "' has no template");
            _reportedMissingTemplate = true;
            return nullptr;
        }
        T& copy = poolObject.Instantiate(this->gameObject.scene, poolParent.Get());
        // Only the first copy sets the scale, so later copies do not undo a change made to it.
        if (!_scaleKnown) {
            scale = copy.transform.LocalScale();
            _scaleKnown = true;
        }
        return &copy;
    }

    detail::PoolStack<T> _pool;
    bool _scaleKnown = false;
    bool _reportedMissingTemplate = false;
};

}  // namespace zorvik
