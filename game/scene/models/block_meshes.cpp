/*
 * Assembles the parts of the block model from boxes, cylinders and rings. The work happens inside
 * static initialisers, so the first call pays for it and later calls return the same pointer. The
 * order of statements matters, because the builder carries state: the painter, colour and
 * transform set last apply to the shapes added after them. A painter is therefore cleared with
 * nullptr before a plain colour takes over. Each mesh has its own builder, so no setting leaks
 * into the next mesh.
 */
#include "game/scene/models/block_meshes.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_builder.h"

namespace zorvik {

namespace {

Mat4 At(const Vec3& position, const Vec3& eulerDegrees = {0, 0, 0}) {
    return Trs(position, Euler(eulerDegrees), {1, 1, 1});
}

}  // namespace

MeshPtr BlockMeshes::Domino() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        // A gentle darkening toward the bottom reads as bounce light under a glossy toy.
        b.SetPainter([](const Vec3& p, const Vec3&) {
            // The body is 0.84 high, so p.y runs from -0.42 to 0.42: the bottom gets 0.86, the
            // middle 0.93 and the top 1.0. A new body height needs both constants changed.
            const float shade = 0.86f + 0.14f * Clamp01((p.y + 0.42f) / 0.84f);
            return Rgba{shade, shade, shade, 1};
        });
        b.AddRoundedBox({0, 0, 0}, {0.94f, 0.84f, 1.94f}, 0.17f, 3, 1);
        // The crease between the two halves, slightly darker than the body.
        b.SetPainter(nullptr);
        b.SetColor({0.8f, 0.8f, 0.8f, 1});
        // Spans 0.40 to 0.43 in height, so it is sunk into the body and stands only 0.01 proud; a
        // strip level with the top face would flicker against it.
        b.AddBox({0, kTop - 0.005f, 0}, {0.58f, 0.03f, 0.06f});
        return b.Build("Domino");
    }();
    return mesh;
}

MeshPtr BlockMeshes::StaticBlock() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        b.SetPainter([](const Vec3& p, const Vec3& n) {
            // Darker edges and a paler top: weathered stone.
            const float edge = std::max(std::fabs(p.x), std::fabs(p.z)) > 0.4f ? 0.85f : 1.0f;
            const float top = n.y > 0.7f ? 1.05f : 0.9f;
            // The middle of the top gets 1.05 and its border 0.85 * 1.05, about 0.89. The side
            // faces lie at 0.47, past the 0.4 limit, so they come out at 0.85 * 0.9, about 0.77.
            const float v = edge * top;
            return Rgba{v, v, v, 1};
        });
        b.AddRoundedBox({0, 0, 0}, {0.94f, 0.86f, 0.94f}, 0.1f, 3, 3);
        b.SetPainter(nullptr);
        // Rivets at the top corners.
        b.SetColor({0.62f, 0.62f, 0.66f, 1});
        for (float x : {-0.3f, 0.3f})
            for (float z : {-0.3f, 0.3f}) b.AddCylinder({x, 0.435f, z}, 0.06f, 0.04f, 10);
        // A cross brace on top.
        b.SetColor({0.72f, 0.72f, 0.76f, 1});
        // Each brace bar is modelled round the origin and put in place by the transform, which the
        // next SetTransform replaces.
        b.SetTransform(At({0, 0.435f, 0}, {0, 45, 0}));
        b.AddRoundedBox({0, 0, 0}, {0.1f, 0.03f, 0.9f}, 0.012f, 1, 1);
        b.SetTransform(At({0, 0.435f, 0}, {0, -45, 0}));
        b.AddRoundedBox({0, 0, 0}, {0.1f, 0.03f, 0.9f}, 0.012f, 1, 1);
        return b.Build("Static Block");
    }();
    return mesh;
}

MeshPtr BlockMeshes::Spawner() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        b.SetColor(Rgba::Hex(0x3b4357));
        b.AddRoundedBox({0, 0, 0}, {0.94f, 0.84f, 1.94f}, 0.14f, 3, 1);
        // The chute on the spawning side, a lighter lip around it.
        b.SetColor(Rgba::Hex(0x586179));
        b.AddRoundedBox({-0.42f, 0.05f, 0}, {0.16f, 0.5f, 1.5f}, 0.06f, 2, 1);
        b.SetColor(Rgba::Hex(0x1d2230));
        // The opening is a dark panel, not a hole: the lip's outer face is at x = -0.50 and this
        // covers -0.51 to -0.50, just in front of it.
        b.AddBox({-0.505f, 0.05f, 0}, {0.01f, 0.36f, 1.3f});
        // Top plate: a ring and a disc for the counter.
        b.SetColor(Rgba::Hex(0xf0b43c));
        b.AddTorus({0, kTop + 0.005f, 0.0f}, 0.34f, 0.045f, 28, 8);
        b.SetColor(Rgba::Hex(0x262c3b));
        b.AddCylinder({0, kTop - 0.01f, 0.0f}, 0.33f, 0.04f, 28);
        // Arrows along the top pointing to the chute.
        b.SetColor(Rgba::Hex(0xf0b43c));
        for (float z : {-0.7f, 0.7f}) {
            b.SetTransform(At({-0.12f, kTop + 0.01f, z}, {0, 45, 0}));
            b.AddBox({0, 0, 0}, {0.07f, 0.02f, 0.22f});
            b.SetTransform(At({-0.12f, kTop + 0.01f, z}, {0, -45, 0}));
            b.AddBox({0, 0, 0}, {0.07f, 0.02f, 0.22f});
        }
        return b.Build("Spawner");
    }();
    return mesh;
}

MeshPtr BlockMeshes::Crate() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        const Vec3 size{1.0f, 0.9f, 2.0f};
        const float wall = 0.07f;
        // Planks: alternating warm tones across the height.
        b.SetPainter([](const Vec3& p, const Vec3&) {
            // Counts planks 0.3 high from the bottom at -0.45. For p.y = 0.1 that is 0.55 / 0.3 =
            // 1.83, so plank 1, an odd one, which gets the darker 0.9.
            const int plank = int(std::floor((p.y + 0.45f) / 0.3f));
            const float v = plank % 2 == 0 ? 1.0f : 0.9f;
            return Rgba{0.78f * v, 0.55f * v, 0.33f * v, 1};
        });
        for (float side : {-1.0f, 1.0f}) {
            // Size is the outer size: pulling each wall in by half its thickness puts its centre
            // at x = 0.465 and its outer face at 0.5.
            b.AddRoundedBox({side * (size.x - wall) * 0.5f, 0, 0}, {wall, size.y, size.z}, 0.02f, 1,
                            3);
            b.AddRoundedBox({0, 0, side * (size.z - wall) * 0.5f}, {size.x, size.y, wall}, 0.02f, 1,
                            3);
        }
        // Dark corner posts hold the planks together.
        b.SetPainter(nullptr);
        b.SetColor(Rgba::Hex(0x6b4424));
        // The posts reach 0.025 past the outer faces of the walls and 0.01 past them above and
        // below, which hides the corners where the walls overlap.
        for (float x : {-1.0f, 1.0f})
            for (float z : {-1.0f, 1.0f})
                b.AddRoundedBox({x * 0.48f, 0, z * 0.98f}, {0.09f, size.y + 0.02f, 0.09f}, 0.02f, 1,
                                1);
        return b.Build("Crate");
    }();
    return mesh;
}

MeshPtr BlockMeshes::CrateLid() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        b.SetPainter([](const Vec3& p, const Vec3&) {
            // Planks are 0.4 wide along z, numbered 0 to 4. The lid overhangs to 1.02 at both
            // ends, where the index becomes -1 or 5; both fail the even test, so the overhang
            // takes the darker tone.
            const int plank = int(std::floor((p.z + 1.0f) / 0.4f));
            const float v = plank % 2 == 0 ? 1.0f : 0.9f;
            return Rgba{0.86f * v, 0.62f * v, 0.38f * v, 1};
        });
        // Shifted by half its width, so that it runs from x = 0 to 1.04 and a rotation about the
        // local origin swings it on its edge.
        b.AddRoundedBox({0.52f, 0.03f, 0}, {1.04f, 0.06f, 2.04f}, 0.02f, 1, 5);
        b.SetPainter(nullptr);
        // A diagonal brace across the planks.
        b.SetColor(Rgba::Hex(0x6b4424));
        // 27 degrees is the angle of the lid's own diagonal, atan(1.04 / 2.04), so the brace runs
        // from corner to corner.
        b.SetTransform(At({0.52f, 0.07f, 0}, {0, 27, 0}));
        b.AddBox({0, 0, 0}, {0.1f, 0.03f, 2.1f});
        return b.Build("Crate Lid");
    }();
    return mesh;
}

MeshPtr BlockMeshes::Link() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        b.AddTorus({0, 0, 0}, 0.16f, 0.05f, 20, 8);
        b.SetTransform(At({0, 0, 0}, {90, 0, 0}));
        b.AddTorus({0, 0, 0}, 0.16f, 0.05f, 20, 8);
        return b.Build("Link");
    }();
    return mesh;
}

}  // namespace zorvik
