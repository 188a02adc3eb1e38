/*
 * Finds what a ray strikes first by asking each enabled collider for its distance along the ray
 * and keeping the smallest; an empty result means nothing was hit.
 */
#include "engine/input/physics.h"

#include "engine/input/box_collider.h"

namespace zorvik {

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance) {
    std::optional<RaycastHit> best;
    for (BoxCollider* collider : BoxCollider::Enabled()) {
        const std::optional<float> distance = collider->Raycast(ray, maxDistance);
        // On equal distances the collider listed earlier keeps the hit.
        if (!distance || (best && *distance >= best->distance)) continue;
        best = RaycastHit{collider, *distance, ray.GetPoint(*distance)};
    }
    return best;
}

}  // namespace zorvik
