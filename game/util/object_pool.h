#pragma once
// Recycles short-lived scene objects (flying currency icons, little effects) instead of building
// and destroying them each time. Taking from an empty pool builds a new copy, so the pool never
// refuses and grows to the largest number of copies in use at once; copies live as long as the
// scene.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/math/math.h"
#include "game/util/pool_stack.h"

namespace zorvik {

class ObjectPool : public Component {
public:
    // Authored; both kinds behave the same.
    enum class PoolType { Dynamic = 0, Static = 1 };

    PoolType poolType = PoolType::Dynamic;
    // Copies built when the pool is created; 0 or less builds none.
    int poolSize = 0;
    // The template. It may be replaced later; copies built afterwards follow the new one.
    Template<GameObject> poolObject;
    // Parent of every copy the pool builds and of every copy returned to it.
    Ref<Transform> poolParent;
    // The template's local scale, learnt from the first copy built; popped copies get it back.
    Vec3 scale{1, 1, 1};

    // An idle copy switched on, or a new copy as the template builds it. Null only when the pool
    // has no template at all.
    GameObject* GetObjectFromPool();
    // As above, then moved under `parent`, keeping its world pose.
    GameObject* GetObjectFromPool(Transform& parent);
    // As above; the copy comes back by itself after `resendTime` seconds of real time.
    GameObject* GetObjectFromPool(float resendTime);
    // Switches `obj` off and keeps it for the next taker. `resetTransform` is kept for callers that
    // pass it and changes nothing.
    void SendToPool(GameObject& obj, bool resetTransform = false);

    int IdleCount() const { return int(_pool.Count()); }
    bool IsIdle(const GameObject& obj) const { return _pool.Contains(obj); }

protected:
    void Awake() override;
    void Update() override;

private:
    GameObject* BuildCopy();

    detail::PoolStack<GameObject> _pool;
    bool _scaleKnown = false;
    bool _reportedMissingTemplate = false;
};

}  // namespace zorvik
