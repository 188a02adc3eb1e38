/*
 * Places the dock's slots in a row and builds the tray round them; floors and walls both derive
 * from kSlots and kPitch, so they stay lined up when either changes.
 */
#include "game/scene/models/dock_tray_mesh.h"

#include "engine/render/mesh_builder.h"

namespace zorvik {

Vec3 DockTrayMesh::SlotCenter(int index) {
    // Centres the row on x = 0: slot 0 is at -3 * 1.14 = -3.42, slot 3 at 0. The index is not
    // checked.
    return {(float(index) - float(kSlots - 1) * 0.5f) * kPitch, kFloor, 0};
}

MeshPtr DockTrayMesh::Build() {
    MeshBuilder b;
    const float width = float(kSlots) * kPitch + 0.36f, depth = 2.5f;
    // The board, with a darker band under its lip.
    b.SetPainter([](const Vec3& p, const Vec3&) {
        return p.y < -0.25f ? Rgba::Hex(0x3c5a8c) : Rgba::Hex(0x4b6fa8);
    });
    b.AddRoundedBox({0, -0.3f, 0}, {width + 0.2f, 0.6f, depth + 0.2f}, 0.22f, 4, 1);
    b.SetPainter(nullptr);
    // Each recess: a pale floor between raised walls.
    for (int i = 0; i < kSlots; ++i) {
        b.SetColor(Rgba::Hex(0xcfe0f2));
        b.AddRoundedBox(SlotCenter(i) + Vec3{0, -0.01f, 0}, {kPitch - 0.14f, 0.04f, depth - 0.3f},
                        0.1f, 3, 1);
    }
    b.SetColor(Rgba::Hex(0xf7f3ea));
    for (int i = 0; i <= kSlots; ++i) {
        // Walls stand half a pitch from the slot centres, the first at -3.99, so there is one more
        // wall than slots.
        const float x = (float(i) - float(kSlots) * 0.5f) * kPitch;
        b.AddRoundedBox({x, kWall * 0.5f - 0.02f, 0}, {0.14f, kWall + 0.04f, depth}, 0.06f, 3, 1);
    }
    for (float z : {-1.0f, 1.0f})
        b.AddRoundedBox({0, kWall * 0.5f - 0.02f, z * (depth * 0.5f - 0.07f)},
                        {width, kWall + 0.04f, 0.14f}, 0.06f, 3, 1);
    return b.Build("Dock Tray");
}

}  // namespace zorvik
