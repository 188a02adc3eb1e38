/*
 * Keeps the list of enabled renderers and works out a mesh's box in world space.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace zorvik {

namespace {
std::vector<MeshRenderer*>& EnabledList() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}
}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::Enabled() {
    return EnabledList();
}
void MeshRenderer::OnEnable() {
    EnabledList().push_back(this);
}
void MeshRenderer::OnDisable() {
    std::erase(EnabledList(), this);
}

// Transforms the corners of the local box, so under rotation the result can be larger than the
// mesh needs. Without a mesh it is a sizeless box at the object's position.
Bounds MeshRenderer::WorldBounds() const {
    if (!mesh) return {transform.Position(), {0, 0, 0}};
    const Bounds local = mesh->LocalBounds();
    const Mat4& world = transform.LocalToWorldMatrix();
    Bounds result{Vec3(world * Vec4(local.center, 1.0f)), {0, 0, 0}};
    for (int i = 0; i < 8; ++i) {
        // The low three bits of i pick the sides: i = 5 is +x, -y, +z.
        const Vec3 corner =
            local.center +
            local.extents * Vec3{i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f};
        result.Encapsulate(Vec3(world * Vec4(corner, 1.0f)));
    }
    return result;
}

}  // namespace zorvik
