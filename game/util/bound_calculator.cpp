/*
 * Measures boxes as a union that starts unset: the first renderer's box becomes the total, so the
 * world origin is not drawn into it, and an unset total turns into the empty box at the end.
 * SetUnitScale compares that measured size with the wanted one and multiplies the ratios into the
 * current local scale.
 */
#include "game/util/bound_calculator.h"

#include <algorithm>
#include <optional>

#include "engine/render/mesh_renderer.h"

namespace zorvik {

namespace {

void Add(std::optional<Bounds>& total, const Bounds& bounds) {
    if (total)
        total->Encapsulate(bounds);
    else
        total = bounds;
}

void AddTree(std::optional<Bounds>& total, const GameObject& object) {
    for (const MeshRenderer* renderer : object.GetComponentsInChildren<MeshRenderer>())
        Add(total, renderer->WorldBounds());
}

void AddChildren(std::optional<Bounds>& total, const GameObject& object) {
    for (const Transform* child : object.transform.Children()) AddTree(total, child->gameObject);
}

float Factor(float wanted, float measured) {
    // Guards the division for a flat model, whose size on one axis is 0.
    return measured > 0 ? wanted / measured : 1.0f;
}

}  // namespace

Bounds BoundCalculator::GetBounds(const GameObject& parent) {
    std::optional<Bounds> total;
    AddTree(total, parent);
    return total.value_or(Bounds{});
}

Bounds BoundCalculator::GetBounds(std::span<GameObject* const> objects) {
    std::optional<Bounds> total;
    for (const GameObject* object : objects)
        if (object) AddChildren(total, *object);
    return total.value_or(Bounds{});
}

Vec3 BoundCalculator::SetUnitScale(const GameObject& object, float x, float y, float z) {
    const Vec3 size = GetBounds(object).Size();
    const Vec3 scale = object.transform.LocalScale();
    const float fx = Factor(x, size.x);
    const float fz = Factor(z, size.z);
    // A model measuring 2 wide and 4 deep, wanted at 6 by 8, gets fx 3 and fz 2, so y = -1 gives
    // fy 2.
    const float fy = y == -1.0f ? std::min(fx, fz) : y;
    return {scale.x * fx, scale.y * fy, scale.z * fz};
}

}  // namespace zorvik
