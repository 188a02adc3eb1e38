#pragma once
// Hit-testing against the colliders of the scene, and the solver settings the graphics quality
// switches. There is no simulation: the game only needs to know what a tap points at.

#include <optional>

#include "engine/math/math.h"

namespace zorvik {

class BoxCollider;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    float distance = 0;
    Vec3 point{0, 0, 0};
};

class Physics {
public:
    // The nearest enabled collider the ray enters within `maxDistance`.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = 1e9f);

    // Kept for the quality levels; a solver would read them.
    static inline int defaultSolverIterations = 6;
    static inline float defaultContactOffset = 0.01f;
};

}  // namespace zorvik
