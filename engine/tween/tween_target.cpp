/*
 * Takes from an engine object the key, life flag and scene a tween needs, folding a transform into
 * its game object so that the two compare equal.
 */
#include "engine/tween/tween_target.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace zorvik {

TweenTarget::TweenTarget(const Object* object) {
    if (!object) return;
    if (const auto* transform = dynamic_cast<const Transform*>(object)) {
        // Swapped before the key is taken, so the life flag and the scene come from the game
        // object too.
        object = &transform->gameObject;
    }
    _key = object;
    _life = object->Life();
    if (const auto* gameObject = dynamic_cast<const GameObject*>(object)) {
        _scene = &gameObject->scene;
    } else if (const auto* component = dynamic_cast<const Component*>(object)) {
        _scene = &component->gameObject.scene;
    }
}

TweenTarget::TweenTarget(const Object& object) : TweenTarget(&object) {}

TweenTarget TweenTarget::Key(const void* key) {
    TweenTarget target;
    target._key = key;
    return target;
}

}  // namespace zorvik
