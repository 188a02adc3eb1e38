#pragma once
// What a tween works on, for killing by target and for dying with it. A game object and its
// transform are one target; a component is a target of its own. Any other stable address (a shared
// material, say) can serve as a plain key, without the dying-with-it part.

#include <memory>

#include "engine/core/object.h"

namespace zorvik {

class Scene;

class TweenTarget {
public:
    TweenTarget() = default;
    TweenTarget(const Object& object);
    TweenTarget(const Object* object);
    // A key that is not an engine object; tweens on it never die on their own.
    static TweenTarget Key(const void* key);

    const void* KeyAddress() const { return _key; }
    bool IsEmpty() const { return _key == nullptr; }
    // False once the target object is destroyed or being destroyed; plain keys are always alive.
    bool IsAlive() const { return !_life || *_life == LifeState::Alive; }
    // The scene of the target object, or null for plain keys and empty targets.
    Scene* OwnerScene() const { return IsAlive() ? _scene : nullptr; }

    friend bool operator==(const TweenTarget& a, const TweenTarget& b) { return a._key == b._key; }

private:
    const void* _key = nullptr;
    std::shared_ptr<const LifeState> _life;
    Scene* _scene = nullptr;
};

}  // namespace zorvik
