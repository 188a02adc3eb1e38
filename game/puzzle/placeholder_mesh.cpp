/*
 * Wraps the engine's mesh builder so that a named box takes a single call.
 */
#include "game/puzzle/placeholder_mesh.h"

#include "engine/render/mesh_builder.h"

namespace zorvik {

MeshPtr PlaceholderMesh::Box(const Vec3& center, const Vec3& size, const std::string& name) {
    MeshBuilder builder;
    builder.AddBox(center, size);
    return builder.Build(name);
}

}  // namespace zorvik
