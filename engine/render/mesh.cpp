/*
 * Finds the box around the vertices, starting from the first one so that the origin is not drawn
 * in.
 */
#include "engine/render/mesh.h"

namespace zorvik {

Bounds Mesh::LocalBounds() const {
    if (vertices.empty()) return {};
    Vec3 min = vertices.front().position, max = min;
    for (const Vertex& v : vertices) {
        min = glm::min(min, v.position);
        max = glm::max(max, v.position);
    }
    return Bounds::FromMinMax(min, max);
}

}  // namespace zorvik
