#pragma once
// The meshes of the block model, each built once and shared by every model. Sizes are in cells;
// each mesh is centred on its own origin.

#include "engine/render/mesh.h"

namespace zorvik {

class BlockMeshes {
public:
    BlockMeshes() = delete;

    // The two-cell domino body with rounded edges and a crease between its halves (along z).
    static MeshPtr Domino();
    // The one-cell obstacle: a riveted stone block.
    static MeshPtr StaticBlock();
    // The spawner's two-cell body: a dark housing with a chute on its -x side (where it spawns)
    // and a round plate on top for the counter.
    static MeshPtr Spawner();
    // The crate over a boxed block, open at the top, and its lid (hinged along its -x edge, which
    // sits at the lid's local origin).
    static MeshPtr Crate();
    static MeshPtr CrateLid();
    // The link of a connected pair: two chain rings, one lying and one standing.
    static MeshPtr Link();

    // Height of the domino's top face above its centre.
    static constexpr float kTop = 0.42f;
};

}  // namespace zorvik
