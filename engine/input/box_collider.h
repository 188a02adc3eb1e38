#pragma once
// A box-shaped tap target. A press that begins on it and is released anywhere calls OnMouseUp on
// every component of its object that implements PointerTarget (see input_system.h).
// Tests with a ray see colliders of active objects only.

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace zorvik {

class BoxCollider : public Component {
public:
    Vec3 center{0, 0, 0};  // local
    Vec3 size{1, 1, 1};    // local

    // Distance along the ray to where it enters the box, if it does.
    std::optional<float> Raycast(const Ray& ray, float maxDistance = 1e9f) const;

    // Every collider enabled on an active object.
    static const std::vector<BoxCollider*>& Enabled();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Implemented by components that want taps on their object's collider.
class PointerTarget {
public:
    virtual ~PointerTarget() = default;
    // A press began on the collider.
    virtual void OnMouseDown() {}
    // A press that began on the collider ended, wherever it ended.
    virtual void OnMouseUp() {}
    // A press that began on the collider ended on it.
    virtual void OnMouseUpAsButton() {}
};

}  // namespace zorvik
