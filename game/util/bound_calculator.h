#pragma once
// World-space boxes around what an object draws, and the scale that fits a model to a size: the
// decorations are authored by the size they should take in the world, whatever their meshes
// measure.

#include <span>

#include "engine/core/game_object.h"
#include "engine/math/math.h"

namespace zorvik {

class BoundCalculator {
public:
    BoundCalculator() = delete;

    // The union of the world boxes of every mesh renderer of `parent` and of everything under it,
    // skipping inactive objects; the empty box (centre 0, size 0) when nothing draws.
    static Bounds GetBounds(const GameObject& parent);
    // The union over `objects` of the renderers under each one's children; an object's own
    // renderer does not count.
    static Bounds GetBounds(std::span<GameObject* const> objects);
    // The local scale that makes `object` x wide and z deep; y is the factor for the height, or
    // -1 to keep the proportions with the smaller of the two other factors. The scale is returned,
    // not applied. An axis along which nothing is drawn keeps its scale.
    static Vec3 SetUnitScale(const GameObject& object, float x, float y, float z);
};

}  // namespace zorvik
