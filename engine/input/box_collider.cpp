#include "engine/input/box_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"

namespace zorvik {

namespace {
std::vector<BoxCollider*>& EnabledList() {
    static std::vector<BoxCollider*> colliders;
    return colliders;
}
}  // namespace

const std::vector<BoxCollider*>& BoxCollider::Enabled() {
    return EnabledList();
}
void BoxCollider::OnEnable() {
    EnabledList().push_back(this);
}
void BoxCollider::OnDisable() {
    std::erase(EnabledList(), this);
}

std::optional<float> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
    // Test in the box's own space, where it is axis aligned (slab method). The local ray's
    // parameter equals the world one because the direction is mapped without normalising.
    const Mat4 toLocal = transform.WorldToLocalMatrix();
    const Vec3 origin = Vec3(toLocal * Vec4(ray.origin, 1.0f)) - center;
    const Vec3 direction = Vec3(toLocal * Vec4(ray.direction, 0.0f));
    const Vec3 half = glm::abs(size) * 0.5f;
    float tMin = 0.0f, tMax = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(direction[axis]) < 1e-9f) {
            if (std::fabs(origin[axis]) > half[axis]) return std::nullopt;
            continue;
        }
        float t1 = (-half[axis] - origin[axis]) / direction[axis];
        float t2 = (half[axis] - origin[axis]) / direction[axis];
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return std::nullopt;
    }
    return tMin;
}

}  // namespace zorvik
